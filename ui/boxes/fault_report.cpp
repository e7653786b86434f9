#include "fault_report.h"

#include <QMessageBox>

#include "application_title.h"
#include "calc/fault_report_text.h"
#include "calc/floating_point_env.h"
#include "modal_box.h"

namespace ui {

namespace {

// The standard critical box, placed at the centre of the screen once it knows its size.
class FaultBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        CentreOnScreen(*this);
    }
};

}  // namespace

void ShowFaultReport(const std::exception& exception) {
    calc::ResetFloatingPoint();
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();

    FocusReturn focusReturn;
    FaultBox box(QMessageBox::Critical, ApplicationTitle(),
                 QString::fromStdString(calc::MessageWithFullStop(exception.what())), QMessageBox::Ok, BoxOwner());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace ui

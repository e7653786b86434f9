#include "fault_report.h"

#include <QMessageBox>

#include "application_title.h"
#include "floating_point_env.h"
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

QString MessageWithFullStop(const QString& message) {
    // Every character outside ASCII has a code above "." in any encoding, so comparing UTF-16
    // code units gives the same answer as comparing bytes of an 8-bit code page.
    if (!message.isEmpty() && message.back().unicode() > u'.') return message + u'.';
    return message;
}

void ShowFaultReport(const std::exception& exception) {
    calc::ResetFloatingPoint();
    if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();

    FocusReturn focusReturn;
    FaultBox box(QMessageBox::Critical, ApplicationTitle(), MessageWithFullStop(QString::fromUtf8(exception.what())),
                 QMessageBox::Ok, BoxOwner());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace ui

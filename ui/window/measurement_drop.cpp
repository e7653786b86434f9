#include "measurement_drop.h"

#include <QFile>
#include <QFileInfo>

#include <string>

#include "curve/impedance_curve.h"
#include "curve/impedance_file.h"
#include "ui/controls/input_field.h"
#include "main_window.h"
#include "ui/boxes/notice_box.h"
#include "outcome/curve_reading.h"
#include "ui/controls/page_control.h"

namespace ui {

namespace {
// The file's bytes, one beyond the reader's limit at most so that it refuses a larger file itself;
// nothing when it cannot be opened.
std::optional<QByteArray> ReadBytes(const QString& path) {
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    QByteArray bytes = file.read(qint64(curve::kMaxImpedanceFileBytes) + 1);
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes;
}

void Fill(InputField* field, const std::string& text) { field->setText(QString::fromUtf8(text)); }
}  // namespace

bool ReadsMeasurements(const TForm1& window) {
    const QWidget* page = window.PageControl2 != nullptr ? window.PageControl2->currentWidget() : nullptr;
    return page != nullptr && (page == window.TabSheet1 || page == window.TabSheet4 || page == window.TabSheet2);
}

void DropMeasurementFile(TForm1& window, const QString& path) {
    const std::optional<QByteArray> bytes = ReadBytes(path);
    if (!bytes) {
        ShowNotice(QStringLiteral("Файл «%1» не удалось прочитать.").arg(QFileInfo(path).fileName()));
        return;
    }
    const QWidget* page = window.PageControl2->currentWidget();
    const std::string reText = page == window.TabSheet2 ? window.Edit6->text().toStdString() : std::string();
    outcome::CurveReading reading;
    try {
        reading = outcome::ReadCurveForFields(std::string_view(bytes->constData(), std::size_t(bytes->size())), reText);
    } catch (const curve::CurveError& error) {
        ShowNotice(QString::fromUtf8(error.what()));
        return;
    }
    if (page == window.TabSheet1) Fill(window.Edit2, reading.fs);
    if (page == window.TabSheet4) Fill(window.Edit10, reading.fs);
    if (page == window.TabSheet2) {
        Fill(window.Edit5, reading.rmax);
        Fill(window.Edit7, reading.fs);
        if (reading.f1 && reading.f2) {
            Fill(window.Edit8, *reading.f1);
            Fill(window.Edit9, *reading.f2);
        }
        if (reading.asymmetric) ShowNotice(QString::fromUtf8(outcome::AsymmetryWarning(reading)));
    }
}

}  // namespace ui

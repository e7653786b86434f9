/*
 * Turns a dropped measurement file into field texts: Drop reads the bytes, outcome::RunCurve
 * evaluates them, and Fill copies results by key into the page shown. On TabSheet2 the bytes also
 * stay in qPageFile_, so ReChanged can evaluate them for a new Re without going back to the disk.
 * Drop uses PageControl2 without a null check, so it must exist by then; ReadsMeasurements answers
 * false while it does not. An error is reported before a field is written, warnings after the
 * fields are filled.
 */
#include "measurement_drop.h"

#include <QFile>
#include <QFileInfo>

#include <string_view>

#include "main_window.h"
#include "outcome/curve_run.h"
#include "ui/boxes/notice_box.h"
#include "ui/controls/input_field.h"
#include "ui/controls/page_control.h"

namespace ui {

namespace {
// The file's bytes, one beyond the reader's limit at most so that it refuses a larger file itself;
// nothing when it cannot be opened.
std::optional<std::string> ReadBytes(const QString& path) {
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.read(qint64(outcome::MeasurementFileLimit()) + 1);
    // A read that fails midway can still return some bytes; without this check a cut-off file
    // would be evaluated as a whole one.
    if (file.error() != QFileDevice::NoError) return std::nullopt;
    return bytes.toStdString();
}

// The text of the result under that key, where the reading wrote one.
std::optional<QString> ResultText(const outcome::Outcome& reading, std::string_view key) {
    for (const outcome::Result& result : reading.results)
        if (result.key == key) return QString::fromStdString(result.text);
    return std::nullopt;
}

// A key the reading lacks leaves the field's text as it was.
void Fill(InputField* field, const outcome::Outcome& reading, std::string_view key) {
    if (const std::optional<QString> text = ResultText(reading, key)) field->setText(*text);
}

// The reading's error in the notice box, where it gives no reading; else nothing.
bool ReportsNoReading(const outcome::Outcome& reading) {
    if (reading.status != outcome::Status::CurveError) return false;
    ShowNotice(QString::fromStdString(reading.error.message));
    return true;
}

void ShowWarnings(const outcome::Outcome& reading) {
    QStringList warnings;
    for (const std::string& warning : reading.warnings) warnings << QString::fromStdString(warning);
    if (!warnings.isEmpty()) ShowNotice(warnings);
}
}  // namespace

bool ReadsMeasurements(const TForm1& window) {
    const QWidget* page = window.PageControl2 != nullptr ? window.PageControl2->currentWidget() : nullptr;
    return page != nullptr && (page == window.TabSheet1 || page == window.TabSheet4 || page == window.TabSheet2);
}

void MeasurementDrops::Drop(const QString& path, const QWidget* target) {
    std::optional<std::string> bytes = ReadBytes(path);
    if (!bytes) {
        ShowNotice(QStringLiteral("Файл «%1» не удалось прочитать.").arg(QFileInfo(path).fileName()));
        return;
    }
    const QWidget* page = window_.PageControl2->currentWidget();
    if (page == window_.TabSheet2) {
        ReadIntoQPage(std::move(*bytes));
        return;
    }
    const outcome::Outcome reading = outcome::RunCurve(*bytes, std::nullopt);
    if (ReportsNoReading(reading)) return;
    InputField* field = nullptr;
    // A drop on Edit4 fills Edit4; any other target on this page, null included, means Edit2.
    if (page == window_.TabSheet1) field = target == window_.Edit4 ? window_.Edit4 : window_.Edit2;
    if (page == window_.TabSheet4) field = target == window_.Edit11 ? window_.Edit11 : window_.Edit10;
    if (field != nullptr) Fill(field, reading, "Fs");
    ShowWarnings(reading);
}

void MeasurementDrops::ReadIntoQPage(std::string bytes) {
    const QString re = window_.Edit6->text();
    const outcome::Outcome reading = outcome::RunCurve(bytes, re.toStdString());
    // Kept before the error check, so that a reading with Fs that fails over Re stays available,
    // with f1 unset, for ReChanged to retry. A file without Fs leaves the one kept earlier in
    // place.
    if (ResultText(reading, "Fs")) qPageFile_ = QPageFile{std::move(bytes), re, std::nullopt, std::nullopt};
    if (ReportsNoReading(reading)) return;
    Fill(window_.Edit5, reading, "Rmax");
    Fill(window_.Edit7, reading, "Fs");
    Fill(window_.Edit8, reading, "F1");
    Fill(window_.Edit9, reading, "F2");
    // Read back from the field, not the reading, so ReChanged compares like with like even where
    // the reading gave no F1.
    qPageFile_->f1 = window_.Edit8->text();
    qPageFile_->f2 = window_.Edit9->text();
    ShowWarnings(reading);
}

void MeasurementDrops::ReChanged() {
    if (!qPageFile_ || qPageFile_->re == window_.Edit6->text()) return;
    // No fill has succeeded yet, so the whole page is filled, Rmax and Fs included.
    if (!qPageFile_->f1) {
        ReadIntoQPage(std::move(qPageFile_->bytes));
        return;
    }
    QPageFile& file = *qPageFile_;
    // A value the user typed over F1 or F2 is theirs: the file no longer speaks for them.
    if (window_.Edit8->text() != *file.f1 || window_.Edit9->text() != *file.f2) {
        qPageFile_.reset();
        return;
    }
    // Stored before the result is known, so the same refused text is not reported twice. The
    // refusal leaves F1, F2 and their remembered texts alone, so the next accepted Re still
    // updates them.
    file.re = window_.Edit6->text();
    const outcome::Outcome reading = outcome::RunCurve(file.bytes, file.re.toStdString());
    if (ReportsNoReading(reading)) return;
    Fill(window_.Edit8, reading, "F1");
    Fill(window_.Edit9, reading, "F2");
    file.f1 = window_.Edit8->text();
    file.f2 = window_.Edit9->text();
    ShowWarnings(reading);
}

}  // namespace ui

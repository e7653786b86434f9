// Measurement files dropped onto a calculation page fill the fields their reading gives: the free-air
// resonance on the Vas pages (Fm or Fc where the file lands on that field), Rmax and Fs on the Q page
// and, where Re holds a number, F1 and F2, which follow Re while they hold what the file gave.
#pragma once

#include <QString>

#include <optional>
#include <string>

class QWidget;

namespace ui {

class TForm1;

// Whether the page shown reads measurement files (the About page does not).
bool ReadsMeasurements(const TForm1& window);

class MeasurementDrops {
public:
    explicit MeasurementDrops(TForm1& window) : window_(window) {}

    // Reads the file into the fields of the page shown, the field under the drop where it takes a
    // frequency of its own (Fm, Fc); a file that cannot be read or gives no reading is reported in
    // the notice box and every field keeps what it held. A reading that may be wrong fills the
    // fields and then warns.
    void Drop(const QString& path, const QWidget* target);

    // Re's editing ended: the Q page's file is read again for the new Re, and F1 and F2 are written
    // anew unless the user has typed over what the file gave them.
    void ReChanged();

private:
    // The file last read on the Q page that gave a resonance, with the text of Re it was read for and
    // of F1 and F2 after it filled them; none while it has filled nothing (Re was refused).
    struct QPageFile {
        std::string bytes;
        QString re;
        std::optional<QString> f1;
        std::optional<QString> f2;
    };

    void ReadIntoQPage(std::string bytes);

    TForm1& window_;
    std::optional<QPageFile> qPageFile_;
};

}  // namespace ui

// A measurement file dropped onto a calculation page fills the fields its reading gives: the free-air
// resonance on the Vas pages, Rmax and Fs on the Q page and, where Re holds a number, F1 and F2.
#pragma once

#include <QString>

namespace ui {

class TForm1;

// Whether the page shown reads measurement files (the About page does not).
bool ReadsMeasurements(const TForm1& window);

// Reads the file into the fields of the page shown; a file that cannot be read or gives no reading
// is reported in the notice box and every field keeps what it held. An asymmetric peak's reading
// fills the fields and then warns.
void DropMeasurementFile(TForm1& window, const QString& path);

}  // namespace ui

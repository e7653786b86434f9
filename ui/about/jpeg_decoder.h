// Decodes a complete JPEG file at full scale through libjpeg's own decompression interface.
#pragma once

#include <QByteArray>
#include <QImage>

namespace ui {

// The one picture decoded here is 349 x 177 pixels. A header claiming more on a side is refused
// before anything is allocated: a forged 63836 x 49153 would otherwise ask for a 9.4 GB buffer.
// 4096 leaves room for a larger redrawing and caps the buffer at 48 MiB.
inline constexpr int kLargestJpegSide = 4096;

// The picture as 8-bit RGB, or a null image when libjpeg finds the data damaged (not a JPEG,
// truncated, corrupt) or too large (beyond kLargestJpegSide). libjpeg's default reaction to
// damage, ending the process, never runs.
QImage DecodeJpeg(const QByteArray& jpeg);

}  // namespace ui

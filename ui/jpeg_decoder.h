// Decodes a complete JPEG file at full scale through libjpeg's own decompression interface.
#pragma once

#include <QByteArray>
#include <QImage>

namespace ui {

// The picture as 8-bit RGB, or a null image when libjpeg finds the data damaged (not a JPEG,
// truncated, corrupt). libjpeg's default reaction to damage, ending the process, never runs.
QImage DecodeJpeg(const QByteArray& jpeg);

}  // namespace ui

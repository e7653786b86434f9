// The JPEG file of the About page's impedance-curve picture, as embedded in the program.
#pragma once

#include <QByteArray>

namespace ui {

QByteArray AboutPictureJpeg();

}  // namespace ui

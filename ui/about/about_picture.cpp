/*
 * Reads the whole embedded resource; if it cannot be opened, returns an empty array.
 */
#include "about_picture.h"

#include <QFile>

namespace ui {

QByteArray AboutPictureJpeg() {
    QFile file(QStringLiteral(":/about_picture.jpg"));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

}  // namespace ui

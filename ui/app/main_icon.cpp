#include "main_icon.h"

#include <QImageReader>
#include <QPixmap>

namespace ui {

// Read as PNG by Qt's own reader: guessing the format from the content would load and ask every
// image-format plugin first, a few milliseconds of start-up before the window shows.
QIcon MainIcon() {
    QImageReader reader(QStringLiteral(":/parvek_04.png"), "png");
    reader.setAutoDetectImageFormat(false);
    return QIcon(QPixmap::fromImage(reader.read()));
}

}  // namespace ui

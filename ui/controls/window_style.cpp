/*
 * Switches the application to Qt's "Windows" style, or leaves the style alone if it cannot be
 * created.
 */
#include "window_style.h"

#include <QApplication>
#include <QStyleFactory>

namespace ui {

void UseClassicStyle() {
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Windows"))) QApplication::setStyle(style);
}

}  // namespace ui

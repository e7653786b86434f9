#include "window_font.h"

#include <QGuiApplication>
#include <QStringList>

namespace ui {

namespace {
// Chosen by measuring the 22 label captions against their widths in "MS Sans Serif" over the
// sans-serif families with Cyrillic in Debian: Liberation Sans (fonts-liberation2) is off by at most
// 4 pixels a caption, 30 in all, with a 12-pixel line where the original has 13. Only Nimbus Sans
// comes closer in width, with a 16-pixel line; DejaVu Sans, the usual default, is 309 pixels off.
constexpr char kSubstituteFamily[] = "Liberation Sans";
}  // namespace

void SubstituteWindowFont() {
    if (!QFont::substitutes(kWindowFontFamily).contains(kSubstituteFamily)) {
        QFont::insertSubstitution(kWindowFontFamily, kSubstituteFamily);
    }
}

QFont WindowFont(int pixelSize, QFont::Weight weight, bool italic) {
    QFont font(kWindowFontFamily);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setItalic(italic);
    return font;
}

ApplicationFontScope::ApplicationFontScope(const QFont& font) : saved_(QGuiApplication::font()) {
    QGuiApplication::setFont(font);
}

ApplicationFontScope::~ApplicationFontScope() { QGuiApplication::setFont(saved_); }

}  // namespace ui

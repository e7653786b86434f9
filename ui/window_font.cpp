#include "window_font.h"

#include <QStringList>

namespace ui {

namespace {
// Chosen by measuring every label caption against its width in "MS Sans Serif" over the sans-serif
// families with Cyrillic that Debian packages: Liberation Sans (fonts-liberation2) is off by at most
// 4 pixels per caption and keeps a 12-pixel line at 11 pixels, close to the original 13; the few
// families that match the widths as well have 15- or 16-pixel lines.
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

}  // namespace ui

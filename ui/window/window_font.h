// The window's typeface "MS Sans Serif" and its stand-in where that font is not installed.
#pragma once

#include <QFont>

namespace ui {

inline constexpr char kWindowFontFamily[] = "MS Sans Serif";

// Tells the font matcher which installed family draws "MS Sans Serif"; safe to call repeatedly.
void SubstituteWindowFont();

// "MS Sans Serif" at a character height in pixels.
QFont WindowFont(int pixelSize, QFont::Weight weight = QFont::Normal, bool italic = false);

}  // namespace ui

// The window's typeface "MS Sans Serif", its stand-in where that font is not installed, and the
// scope that lends it to the application while a page is built.
#pragma once

#include <QFont>

namespace ui {

inline constexpr char kWindowFontFamily[] = "MS Sans Serif";

// Tells the font matcher which installed family draws "MS Sans Serif"; safe to call repeatedly.
void SubstituteWindowFont();

// "MS Sans Serif" at a character height in pixels.
QFont WindowFont(int pixelSize, QFont::Weight weight = QFont::Normal, bool italic = false);

// While it lives, the application's font is the window's. A line edit lays its empty text out once
// in the application's font as it is created; with the window's font standing in, no second
// typeface is loaded for that alone. Only the default font changes: QApplication::setFont would also
// drop the fonts that the platform gives classes of widget (menus, message boxes) and resend the font
// to every widget.
class ApplicationFontScope {
public:
    explicit ApplicationFontScope(const QFont& font);
    ~ApplicationFontScope();
    ApplicationFontScope(const ApplicationFontScope&) = delete;
    ApplicationFontScope& operator=(const ApplicationFontScope&) = delete;

private:
    const QFont saved_;
};

}  // namespace ui

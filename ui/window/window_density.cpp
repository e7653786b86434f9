#include "window_density.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

#include "window_font.h"

namespace ui {

namespace {
constexpr double kDesignDotsPerInch = 96;
constexpr int kWindowFontPoints = 8;

// Points to pixels as the designed window did it: rounded to the nearest pixel.
int PixelsForPoints(int points, double dotsPerInch) { return int(std::lround(points * dotsPerInch / 72)); }

// The text height of a font: its line height, as measured on the digit "0".
int TextHeight(int pixelSize) { return QFontMetrics(WindowFont(pixelSize)).height(); }
}  // namespace

WindowDensity::WindowDensity(int windowFontPixels, int textHeight, int designTextHeight)
    : windowFontPixels_(windowFontPixels), textHeight_(textHeight), designTextHeight_(designTextHeight) {}

WindowDensity WindowDensity::ForDpi(double dotsPerInch) {
    SubstituteWindowFont();
    const int designPixels = PixelsForPoints(kWindowFontPoints, kDesignDotsPerInch);
    const int pixels = PixelsForPoints(kWindowFontPoints, dotsPerInch);
    // The designed font size scales by exactly one without measuring: no font is matched before
    // the window shows.
    if (pixels == designPixels) return WindowDensity(pixels, 1, 1);
    // Measured against the same font at 96 dpi, so a stand-in font with another line height than
    // the designed 13 pixels still leaves a 96-dpi window exactly as designed.
    return WindowDensity(pixels, TextHeight(pixels), TextHeight(designPixels));
}

WindowDensity WindowDensity::OfScreen() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return ForDpi(screen ? screen->logicalDotsPerInchY() : kDesignDotsPerInch);
}

int WindowDensity::Scale(int designed) const {
    if (textHeight_ == designTextHeight_) return designed;
    return int(std::lround(double(designed) * textHeight_ / designTextHeight_));
}

QRect WindowDensity::Scale(const QRect& designed) const {
    const int left = Scale(designed.x());
    const int top = Scale(designed.y());
    return QRect(left, top, Scale(designed.x() + designed.width()) - left,
                 Scale(designed.y() + designed.height()) - top);
}

int WindowDensity::FontBoxHeight(int designedHeight, int designedFontPixels, int fontPixels) {
    if (fontPixels == designedFontPixels) return designedHeight;
    return designedHeight + TextHeight(fontPixels) - TextHeight(designedFontPixels);
}

}  // namespace ui

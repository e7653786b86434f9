// The window's one scaling step: its layout is designed at 96 dpi and scales by the text height of
// the window font on the actual screen.
#pragma once

#include <QRect>

namespace ui {

class WindowDensity {
public:
    // The density of a screen with this many logical dots per inch.
    static WindowDensity ForDpi(double dotsPerInch);
    // The density of the primary screen.
    static WindowDensity OfScreen();

    // Character height in pixels of the 8-point window font at this density.
    int WindowFontPixels() const { return windowFontPixels_; }
    // A designed length (position, size, font size) at this density.
    int Scale(int designed) const;
    // A designed rectangle; its edges scale, so rectangles that touch stay touching.
    QRect Scale(const QRect& designed) const;
    // The height of a box that follows its font: the designed height, grown or shrunk by as much as
    // the font's text height changed from its designed pixel size to the one in use.
    static int FontBoxHeight(int designedHeight, int designedFontPixels, int fontPixels);

private:
    WindowDensity(int windowFontPixels, int textHeight, int designTextHeight);

    int windowFontPixels_;
    int textHeight_;
    int designTextHeight_;
};

}  // namespace ui

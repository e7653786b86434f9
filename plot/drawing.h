// The plot's drawing in its own units: its size and fonts, the frame the curves are drawn in, points
// and boxes on it, and the estimated width of a text, by which labels are kept apart.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace plot {

// The document scales to its container's width, so a font size is a share of that width: 20 units
// are still 11 px when the plot is shown 350 px wide.
constexpr double kWidth = 640;
constexpr double kHeight = 400;
constexpr double kTickFont = 19;
constexpr double kLabelFont = 20;
constexpr double kLineHeight = 23;
// An estimate of a sans-serif glyph's mean advance, for keeping labels apart.
constexpr double kGlyphWidth = 0.58;

struct Frame {
    double left, right, top, bottom;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

struct Point {
    double x, y;
};

struct Box {
    double x0, y0, x1, y1;
    bool Overlaps(const Box& other) const { return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1; }
    bool Inside(const Frame& frame) const {
        return x0 >= frame.left && x1 <= frame.right && y0 >= frame.top && y1 <= frame.bottom;
    }
};

inline std::size_t CharacterCount(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

inline double TextWidth(std::string_view utf8, double fontSize) {
    return static_cast<double>(CharacterCount(utf8)) * kGlyphWidth * fontSize;
}

}  // namespace plot

/*
 * Finds places for text labels among lines and boxes already on the drawing. A caller offers
 * candidate places in order of preference; each is turned into an estimated text box and tested
 * against the frame, the taken boxes and the lines. The tests on lines are relaxed step by step
 * until a place passes, and the chosen box is then reserved, so earlier labels constrain later
 * ones.
 */
#include "label_placement.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

namespace plot {

namespace {

// Whether the line passes through the box or within `margin` units of it.
bool Crosses(Box box, const std::vector<Point>& line, double margin) {
    // Growing the box by the margin turns the distance test into a plain overlap test.
    box = {box.x0 - margin, box.y0 - margin, box.x1 + margin, box.y1 + margin};
    // Written as i + 1 < size so that an empty line does not wrap around; a line of fewer than two
    // points crosses nothing.
    for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        const Point a = line[i];
        const Point b = line[i + 1];
        if (std::max(a.x, b.x) < box.x0 || std::min(a.x, b.x) > box.x1) continue;
        // The segment's y range over the box's x range, against the box's y range.
        const double dx = b.x - a.x;
        // A vertical segment, or one running left, keeps its full y range, which can only make the
        // test stricter.
        double y0 = a.y, y1 = b.y;
        if (dx > 1e-9) {
            // For a segment from (0, 0) to (10, 100) and a box from x 2 to 4, the fractions are
            // 0.2 and 0.4, so only y 20 to 40 is compared. A steep segment thus does not count
            // where it is beside the box.
            const double t0 = std::clamp((box.x0 - a.x) / dx, 0.0, 1.0);
            const double t1 = std::clamp((box.x1 - a.x) / dx, 0.0, 1.0);
            y0 = a.y + (b.y - a.y) * t0;
            y1 = a.y + (b.y - a.y) * t1;
        }
        if (std::max(y0, y1) >= box.y0 && std::min(y0, y1) <= box.y1) return true;
    }
    return false;
}

}  // namespace

// Strictness 0 keeps clear of everything, 1 lets the phase pass, 2 anything.
bool LabelPlacement::ClearOfLines(const Box& box, int strictness) const {
    if (strictness == 2) return true;
    // A curve keeps a little distance from the text; a level line may pass just by its box.
    if (Crosses(box, magnitudeLine_, 1.5)) return false;
    for (const double level : levels_) {
        if (Crosses(box, {{frame_.left, level}, {frame_.right, level}}, 0)) return false;
    }
    return strictness == 1 || std::none_of(phaseLines_.begin(), phaseLines_.end(),
                                           [&](const std::vector<Point>& line) { return Crosses(box, line, 1.5); });
}

PlacedLabel LabelPlacement::Place(const std::vector<std::string>& lines, const std::vector<Placement>& places) {
    // `places` must not be empty: its first entry is the fallback.
    Placement chosen = places.front();
    bool found = false;
    // The whole list is tried at one strictness before the next, so a distant clear place wins
    // over a near one that crosses a curve. Staying inside the frame and off taken boxes is
    // required in every pass.
    for (int strictness = 0; strictness <= 2 && !found; ++strictness) {
        for (const Placement& place : places) {
            const Box box = LabelBox(lines, place.at, place.anchor);
            if (box.Inside(frame_) && ClearOfLines(box, strictness) &&
                std::none_of(taken_.begin(), taken_.end(), [&](const Box& other) { return box.Overlaps(other); })) {
                chosen = place;
                found = true;
                break;
            }
        }
    }
    Box box = LabelBox(lines, chosen.at, chosen.anchor);
    if (!found) {
        // The fallback is only moved sideways, to 2 units inside the frame, and may overlap other
        // things. A box starting at 50 in a frame starting at 64 moves by 16; one too wide for the
        // frame is aligned to the left.
        const double shift = std::max(frame_.left + 2 - box.x0, std::min(0.0, frame_.right - 2 - box.x1));
        chosen.at.x += shift;
        box.x0 += shift;
        box.x1 += shift;
    }
    // Reserved even for a fallback, so later labels avoid it.
    taken_.push_back(box);
    return {chosen, box};
}

Box LabelPlacement::LabelBox(const std::vector<std::string>& lines, Point at, const char* anchor) {
    double width = 0;
    for (const std::string& line : lines) width = std::max(width, TextWidth(line, kLabelFont));
    // The anchors are C strings, so they are compared as string_view; a plain == would compare
    // addresses. Other values count as "middle".
    const double x0 = std::string_view(anchor) == "start" ? at.x
                      : std::string_view(anchor) == "end" ? at.x - width
                                                          : at.x - width / 2;
    // `at` is the first line's baseline: the box reaches 16 units above it and 5 below the last
    // one, 44 in all for two lines.
    return {x0, at.y - 0.8 * kLabelFont, x0 + width,
            at.y + (static_cast<double>(lines.size()) - 1) * kLineHeight + 0.25 * kLabelFont};
}

std::vector<Placement> LabelPlacement::PlacesAround(const std::string& text, Point point, bool leftFirst) {
    constexpr double gap = 10;
    struct Candidate {
        Placement place;
        double distance;
    };
    std::vector<Candidate> candidates;
    for (int row = 0; row < 8; ++row) {
        const double above = point.y - gap + 3 - row * kLineHeight;
        const double below = point.y + gap + 0.75 * kLabelFont + row * kLineHeight;
        for (const double y : {above, below}) {
            const Placement places[] = {
                {{point.x - gap, y}, "end"}, {{point.x + gap, y}, "start"}, {{point.x, y}, "middle"}};
            for (const Placement& place : places) {
                const Box box = LabelBox({text}, place.at, place.anchor);
                const double dx = std::clamp(point.x, box.x0, box.x1) - point.x;
                const double dy = std::clamp(point.y, box.y0, box.y1) - point.y;
                const bool onLeft = std::string_view(place.anchor) == "end";
                const bool onRight = std::string_view(place.anchor) == "start";
                // The penalty makes the unwanted side lose to the same place opposite. With
                // leftFirst, row 0 above gives about 10.2 on the left and 16.2 on the right.
                // Centred places carry none and score 2 above and 9 below; the former overlaps a
                // dot reserved at the point, so Place() passes over it.
                const double sidePenalty = (leftFirst ? onRight : onLeft) ? 6 : 0;
                candidates.push_back({place, std::hypot(dx, dy) + sidePenalty});
            }
        }
    }
    // A stable sort keeps places of equal distance in the order they were generated, so the result
    // is reproducible.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    std::vector<Placement> places;
    for (const Candidate& c : candidates) places.push_back(c.place);
    return places;
}

}  // namespace plot

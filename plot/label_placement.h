// Where the plot's labels go: each at the first of its candidate places that stays inside the frame,
// clear of the dots and labels placed before it and, where it can, of the curves and level lines.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "drawing.h"

namespace plot {

struct Placement {
    Point at;            // the first line's baseline
    const char* anchor;  // SVG's text-anchor: "start", "middle" or "end"
};

struct PlacedLabel {
    Placement place;
    Box box;
};

class LabelPlacement {
public:
    explicit LabelPlacement(const Frame& frame) : frame_(frame) {}

    // What the labels keep clear of: the lines as drawn, and the heights of the level lines.
    void AvoidMagnitude(std::vector<Point> line) { magnitudeLine_ = std::move(line); }
    void AvoidPhase(std::vector<Point> line) { phaseLines_.push_back(std::move(line)); }
    void AvoidLevel(double y) { levels_.push_back(y); }
    // An area that no later label may cover, such as a dot.
    void Take(const Box& box) { taken_.push_back(box); }

    // The first place that crosses neither curve nor a level line; failing that one that crosses only
    // the phase, then any; failing all, the first place moved sideways into the frame. The label's box
    // is taken.
    PlacedLabel Place(const std::vector<std::string>& lines, const std::vector<Placement>& places);

    // The estimated box of the label's lines at that place.
    static Box LabelBox(const std::vector<std::string>& lines, Point at, const char* anchor);

    // Places for a one-line label around a point on a level: above and below the line, left, right
    // and over the point, nearest first; the `leftFirst` side wins a tie.
    static std::vector<Placement> PlacesAround(const std::string& text, Point point, bool leftFirst);

private:
    bool ClearOfLines(const Box& box, int strictness) const;

    Frame frame_;
    std::vector<Point> magnitudeLine_;
    std::vector<std::vector<Point>> phaseLines_;
    std::vector<double> levels_;
    std::vector<Box> taken_;
};

}  // namespace plot

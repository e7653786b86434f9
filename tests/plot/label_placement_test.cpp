/*
 * Gives plot::LabelPlacement obstacles and an ordered list of candidate places for a label, and
 * checks which place it picks. Obstacles are curves, horizontal levels and taken boxes, and they
 * have to be registered before Place is called. Place also remembers the box it hands out, so the
 * order of calls on one object matters, and each table case builds a fresh one.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "plot/label_placement.h"

namespace {

// The plot's frame with the phase axis, as the writer draws it.
constexpr plot::Frame kFrame{64, 576, 46, 336};

// The two points lie on the frame's edges, so a label in between meets the segment and not one of
// its points.
std::vector<plot::Point> Horizontal(double y) { return {{kFrame.left, y}, {kFrame.right, y}}; }

struct PlaceCase {
    const char* behaviour;
    std::vector<plot::Point> magnitude;
    std::vector<plot::Point> phase;
    std::vector<double> levels;
    std::vector<plot::Point> places;  // each anchored at "start"
    plot::Point chosen;
};

TEST(LabelPlacement, TakesTheFirstPlaceInsideTheFrameClearOfTheCurvesAndLevels) {
    // A one-line "Rx" at (x, y) covers y-16..y+5 and x..x+23.2.
    const PlaceCase cases[] = {
        {"outside the frame", {}, {}, {}, {{30, 100}, {100, 100}}, {100, 100}},
        {"across |Z|", Horizontal(95), {}, {}, {{100, 100}, {100, 200}}, {100, 200}},
        {"within 1.5 of |Z|", Horizontal(106), {}, {}, {{100, 100}, {100, 200}}, {100, 200}},
        {"across a level", {}, {}, {95}, {{100, 100}, {100, 200}}, {100, 200}},
        {"a level just by the box", {}, {}, {106}, {{100, 100}, {100, 200}}, {100, 100}},
        {"across the phase", {}, Horizontal(95), {}, {{100, 100}, {100, 200}}, {100, 200}},
        {"across the phase rather than |Z|", Horizontal(95), Horizontal(195), {}, {{100, 100}, {100, 200}}, {100, 200}},
        {"across |Z| when nothing else is left", Horizontal(95), {}, {}, {{100, 100}}, {100, 100}},
    };
    // At (100, 100) the box spans y 84 to 105. A curve at 106 is within 1.5 of it and rules the
    // place out, while a level at 106 does not. With |Z| at 95 and the phase at 195 both places
    // are crossed, and the one over the phase wins.
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        plot::LabelPlacement labels(kFrame);
        labels.AvoidMagnitude(c.magnitude);
        if (!c.phase.empty()) labels.AvoidPhase(c.phase);
        for (const double level : c.levels) labels.AvoidLevel(level);
        std::vector<plot::Placement> places;
        for (const plot::Point& at : c.places) places.push_back({at, "start"});
        const plot::PlacedLabel placed = labels.Place({"Rx"}, places);
        EXPECT_EQ(placed.place.at.x, c.chosen.x);
        EXPECT_EQ(placed.place.at.y, c.chosen.y);
    }
}

TEST(LabelPlacement, KeepsOffTakenAreasAndMovesALabelWithNoPlaceLeftIntoTheFrame) {
    plot::LabelPlacement labels(kFrame);
    // Overlaps the label's box at the first place, x 100 to 123.2 and y 84 to 105, so the second
    // place wins.
    labels.Take({95, 90, 105, 100});  // a dot
    const std::vector<plot::Placement> places = {{{100, 100}, "start"}, {{200, 100}, "start"}};
    EXPECT_EQ(labels.Place({"Rx"}, places).place.at.x, 200);
    // A label whose only place lies outside the frame is moved sideways into it.
    const std::vector<plot::Placement> outside = {{{10, 150}, "start"}};
    const plot::PlacedLabel moved = labels.Place({"Rx"}, outside);
    // The x of 10 becomes the left edge, 64, plus 2; with a "start" anchor the box begins at that
    // same x.
    EXPECT_EQ(moved.place.at.x, kFrame.left + 2);
    EXPECT_EQ(moved.box.x0, kFrame.left + 2);
    EXPECT_TRUE(moved.box.Inside(kFrame));
    // A label that cannot be placed still takes its box: a later one keeps off it.
    const plot::PlacedLabel later = labels.Place({"Rx"}, {{{kFrame.left + 2, 150}, "start"}, {{300, 150}, "start"}});
    EXPECT_EQ(later.place.at.x, 300);
}

TEST(LabelPlacement, PlacesAroundAPointBeginOverItAndPreferTheGivenSide) {
    for (const bool leftFirst : {true, false}) {
        SCOPED_TRACE(leftFirst ? "left first" : "right first");
        const std::vector<plot::Placement> places =
            plot::LabelPlacement::PlacesAround("F1 = 38,12 Гц", {300, 200}, leftFirst);
        ASSERT_FALSE(places.empty());
        EXPECT_EQ(std::string_view(places.front().anchor), "middle");
        // As y grows downwards, a smaller value is above the point.
        EXPECT_LT(places.front().at.y, 200);
        for (const plot::Placement& place : places) {
            // Centred places favour neither side, so the first one that is not centred shows the
            // preference, and the loop stops there.
            if (std::string_view(place.anchor) == "middle") continue;
            EXPECT_EQ(std::string_view(place.anchor), leftFirst ? "end" : "start");
            break;
        }
    }
}

}  // namespace

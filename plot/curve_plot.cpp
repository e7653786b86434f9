/*
 * Builds the SVG text of an impedance plot by appending elements to one string in paint order, so
 * whatever is written later lies on top. Input is filtered first: points that no axis can hold and
 * incomplete parts of the reading are dropped, and the layout, axes and texts work from what is
 * left. Drawing the levels, curves and dots also tells the label placer what to keep clear of. The
 * text labels at the levels and dots therefore have to come last, once all those obstacles are
 * known.
 */
#include "curve_plot.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "curve/field_text.h"
#include "drawing.h"
#include "label_placement.h"
#include "plot_axes.h"
#include "svg_text.h"

namespace plot {

namespace {

using curve::CurveAnalysis;
using curve::CurvePoint;
using curve::FieldText;
using curve::kFrequencyDecimals;
using curve::kImpedanceDecimals;

// The phase curve, its ticks and its axis name share one colour, which ties them to the right-hand
// scale; the red does the same for the measured |Z| and the name of the left-hand one.
constexpr const char* kMagnitudeColour = "#c41a1a";
constexpr const char* kPhaseColour = "#4f7fc9";
constexpr const char* kInkColour = "#222222";
constexpr const char* kGridColour = "#dddddd";
constexpr const char* kMinorGridColour = "#eeeeee";
// Starts with a space because Line() and Polyline() paste it straight after the preceding
// attribute. The fitted curve and its legend entry both use it, so the sample in the legend keeps
// matching the line.
constexpr const char* kFittedDashes = " stroke-dasharray=\"8 5\"";

// The Russian plural of "point" that goes with the count.
const char* PointsWord(std::size_t count) {
    // The last digit picks the form except for 11 to 14, which the last two digits catch: 1 and 21
    // give "точка", 22 gives "точки", while 11, 12, 112 and 0 give "точек".
    const std::size_t lastTwo = count % 100;
    const std::size_t last = count % 10;
    if (last == 1 && lastTwo != 11) return "точка";
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return "точки";
    return "точек";
}

// The reading with everything that cannot be drawn or written dropped.
CurveAnalysis UsableReading(const CurveAnalysis& reading) {
    // Each part is kept or dropped whole and independently of the others, so a bad F2 removes Rx
    // and F1 too but leaves Re and the resonance. Later code tests only whether a part is present
    // and then uses its numbers unchecked.
    CurveAnalysis usable;
    // Frequencies must be above zero because the axis is logarithmic.
    if (reading.resonance && Showable(reading.resonance->fs) && reading.resonance->fs > 0 &&
        Showable(reading.resonance->rmax)) {
        usable.resonance = reading.resonance;
    }
    if (reading.re && Showable(*reading.re)) usable.re = reading.re;
    if (reading.bandwidth && Showable(reading.bandwidth->rx) && Showable(reading.bandwidth->f1) &&
        reading.bandwidth->f1 > 0 && Showable(reading.bandwidth->f2) && reading.bandwidth->f2 > 0) {
        usable.bandwidth = reading.bandwidth;
    }
    return usable;
}

// The points that can be placed on the axes.
std::vector<CurvePoint> DrawablePoints(std::span<const CurvePoint> curve) {
    std::vector<CurvePoint> points;
    for (const CurvePoint& p : curve) {
        // Written as !(f > 0) so that a NaN frequency is rejected along with zero and negative
        // ones. The phase is not tested: a point without one still belongs to the |Z| curve, and
        // Curves() handles the gap. The order of the points is kept.
        if (!(p.frequency > 0) || !std::isfinite(p.frequency) || !std::isfinite(p.magnitude)) continue;
        points.push_back(p);
    }
    return points;
}

// The phase's axis takes the right margin.
Frame PlotFrame(bool showPhase) { return {64, kWidth - (showPhase ? 64 : 24), 46, kHeight - 64}; }

// The highest |Z| the axis must reach: the curve, the levels, and room above the peak for its label.
double HighestMagnitude(const std::vector<CurvePoint>& points, const std::vector<CurvePoint>& fitted,
                        const CurveAnalysis& reading, const Frame& frame) {
    // Starting from 0 means that an empty curve with an empty reading gives 0.
    double highest = 0;
    for (const CurvePoint& p : points) highest = std::max(highest, p.magnitude);
    for (const CurvePoint& p : fitted) highest = std::max(highest, p.magnitude);
    // Two label lines of 23 units and 16 units of spare space make 62.
    const double labelRoom = 2 * kLineHeight + 16;
    if (reading.resonance) {
        // Solves for the axis end that leaves labelRoom above the peak. With a frame height of 290
        // and rmax 50 it is 50 * 290 / 228, about 63.6, and on an axis ending there the peak sits
        // 62 units under the frame's top.
        highest = std::max(highest, reading.resonance->rmax * frame.height() / (frame.height() - labelRoom));
    }
    if (reading.re) highest = std::max(highest, *reading.re);
    if (reading.bandwidth) highest = std::max(highest, reading.bandwidth->rx);
    // A further 4 % keeps the highest curve or level off the top edge; the 63.6 of the example
    // becomes about 66.1.
    return highest * 1.04;
}

// At most four points per unit column of the drawing: the first, lowest, highest and last of the
// column in curve order, so a peak narrower than a column keeps its top.
std::vector<Point> Thinned(const std::vector<Point>& points) {
    std::vector<Point> kept;
    std::size_t begin = 0;
    while (begin < points.size()) {
        // Points are grouped by the whole part of x. Only neighbours in the list are compared, so
        // the input has to run along x for a column to form a single group.
        const double column = std::floor(points[begin].x);
        std::size_t end = begin + 1;
        while (end < points.size() && std::floor(points[end].x) == column) ++end;
        // Up to four points are copied as they are, since picking could not make them fewer than
        // the promised limit.
        if (end - begin <= 4) {
            kept.insert(kept.end(), points.begin() + static_cast<std::ptrdiff_t>(begin),
                        points.begin() + static_cast<std::ptrdiff_t>(end));
        } else {
            // SVG y grows downwards, so the lowest point on the drawing is the one with the
            // largest y.
            std::size_t lowest = begin, highest = begin;
            for (std::size_t i = begin; i < end; ++i) {
                if (points[i].y > points[lowest].y) lowest = i;
                if (points[i].y < points[highest].y) highest = i;
            }
            std::vector<std::size_t> picks = {begin, lowest, highest, end - 1};
            // Sorting the indices restores curve order, otherwise the line would zigzag back
            // within the column. Picks 10, 14, 12 and 19 become 10, 12, 14, 19; when the first
            // point is also the lowest, its index occurs twice and the duplicate goes.
            std::sort(picks.begin(), picks.end());
            picks.erase(std::unique(picks.begin(), picks.end()), picks.end());
            for (const std::size_t i : picks) kept.push_back(points[i]);
        }
        begin = end;
    }
    return kept;
}

// Holds everything for one drawing: the filtered input, the axes made from it, the label placer
// and the growing output. The input and axes are const once built; labels_ and out_ change with
// each drawing step, which makes the order of the steps matter.
class PlotWriter {
public:
    // The phase is shown only if the curve claims one and at least one drawable point has a finite
    // value. Otherwise the frame takes over the right margin, ending at 616 instead of 576. The id
    // is escaped here once, so Document() and Curves() paste it into attributes as it stands.
    PlotWriter(const curve::ImpedanceCurve& curve, const CurveAnalysis& reading, std::string_view mark,
               std::string_view id, std::span<const CurvePoint> fitted)
        : reading_(UsableReading(reading)),
          mark_(mark),
          id_(Escaped(id)),
          points_(DrawablePoints(curve.points)),
          fitted_(DrawablePoints(fitted)),
          showPhase_(curve.hasPhase && std::any_of(points_.begin(), points_.end(),
                                                   [](const CurvePoint& p) { return std::isfinite(p.phase); })),
          frame_(PlotFrame(showPhase_)),
          frequency_(points_, frame_),
          magnitude_(HighestMagnitude(points_, fitted_, reading_, frame_), frame_),
          phase_(points_, frame_),
          labels_(frame_) {}

    // Meant for one call per writer: it gives the output string away, and labels_ keeps the boxes
    // already taken. Levels() and Curves() must run before Marks(), which places labels around the
    // lines they report.
    std::string Document() {
        out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        // The viewBox fixes the drawing's own units while the width of 100% lets the container
        // scale it. The font size set here is the default that Text() relies on.
        out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Coordinate(kWidth) + " " +
                Coordinate(kHeight) + "\" width=\"100%\" role=\"img\" aria-labelledby=\"" + id_ + "-title " + id_ +
                "-desc\""
                " font-family=\"'Liberation Sans', Arial, Helvetica, sans-serif\" font-size=\"" +
                Coordinate(kLabelFont) + "\">\n";
        out_ += "<title id=\"" + id_ + "-title\">" + Escaped(Title()) + "</title>\n";
        out_ += "<desc id=\"" + id_ + "-desc\">" + Escaped(Description()) + "</desc>\n";
        // The clip area is the frame itself; Curves() refers to it by the same id with the "-area"
        // ending.
        out_ += "<defs><clipPath id=\"" + id_ + "-area\"><rect" + Attribute("x", frame_.left) +
                Attribute("y", frame_.top) + Attribute("width", frame_.width()) + Attribute("height", frame_.height()) +
                "/></clipPath></defs>\n";
        out_ += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
        FrequencyGrid();
        MagnitudeGrid();
        if (showPhase_) PhaseTicks();
        Levels();
        Curves();
        // Drawn after the curves, so that the frame's outline stays unbroken where a curve touches
        // it.
        Border();
        if (!fitted_.empty()) Legend();
        Marks();
        out_ += "</svg>\n";
        // A member is not moved on return by itself, so without std::move the whole document would
        // be copied.
        return std::move(out_);
    }

private:
    // `extra` is raw attribute text and must begin with a space; nothing escapes it.
    void Line(Point a, Point b, const char* colour, double width, const char* extra = "") {
        out_ += "<line" + Attribute("x1", a.x) + Attribute("y1", a.y) + Attribute("x2", b.x) + Attribute("y2", b.y) +
                " stroke=\"" + colour + "\"" + Attribute("stroke-width", width) + extra + "/>\n";
    }

    // `at` is the anchor on the text's baseline, not a corner. The text is escaped here, so
    // callers pass it plain, while `extra` goes in unescaped. The font size is written only where
    // it differs from the root's default.
    void Text(std::string_view text, Point at, const char* anchor, double fontSize, const char* colour,
              const char* extra = "") {
        out_ += "<text" + Attribute("x", at.x) + Attribute("y", at.y) + " text-anchor=\"" + anchor + "\"" +
                (fontSize != kLabelFont ? Attribute("font-size", fontSize) : std::string()) + " fill=\"" + colour +
                "\"" + extra + ">" + Escaped(text) + "</text>\n";
    }

    void FrequencyGrid() {
        const std::vector<FrequencyAxis::Tick> ticks = frequency_.Ticks();
        for (const FrequencyAxis::Tick& tick : ticks) {
            // Whole decades get the darker grid line and a tick of 7 units; the multiples between
            // them get a paler line and 4 units.
            const bool decade = tick.multiple == 1;
            Line({tick.x, frame_.top}, {tick.x, frame_.bottom}, decade ? kGridColour : kMinorGridColour, 1);
            Line({tick.x, frame_.bottom}, {tick.x, frame_.bottom + (decade ? 7 : 4)}, kInkColour, 1);
        }
        out_ += "<g class=\"frequency-ticks\">\n";
        // The axis chooses which ticks carry a text and where it stands, so there may be fewer
        // labels than grid lines.
        for (const FrequencyAxis::Label& label : frequency_.Labels(ticks, mark_)) {
            Text(label.text, {label.x, frame_.bottom + 8 + kTickFont}, "middle", kTickFont, kInkColour);
        }
        out_ += "</g>\n";
        Text("Частота, Гц", {(frame_.left + frame_.right) / 2, kHeight - 10}, "middle", kLabelFont, kInkColour);
    }

    void MagnitudeGrid() {
        out_ += "<g class=\"magnitude-ticks\">\n";
        for (int i = 0; i <= magnitude_.Steps(); ++i) {
            const double y = magnitude_.Y(magnitude_.TickValue(i));
            // Step 0 gets its tick and number but no grid line; the frame's edge is drawn by
            // Border().
            if (i > 0) Line({frame_.left, y}, {frame_.right, y}, kGridColour, 1);
            Line({frame_.left - 6, y}, {frame_.left, y}, kInkColour, 1);
            // SVG places text by its baseline, so it is lowered by 0.35 of the font size, 6.65
            // units, to centre the digits on the tick.
            Text(magnitude_.TickText(i, mark_), {frame_.left - 9, y + kTickFont * 0.35}, "end", kTickFont, kInkColour);
        }
        out_ += "</g>\n";
        Text("|Z|, Ом", {8, frame_.top - 16}, "start", kLabelFont, kMagnitudeColour, " font-weight=\"bold\"");
    }

    void PhaseTicks() {
        out_ += "<g class=\"phase-ticks\">\n";
        // Runs in whole degrees from -Limit to +Limit. The step must be positive for the loop to
        // end and must divide the range for the top tick to appear: a limit of 90 with a step of
        // 45 gives -90, -45, 0, 45, 90.
        for (int degrees = -phase_.Limit(); degrees <= phase_.Limit(); degrees += phase_.Step()) {
            const double y = phase_.Y(degrees);
            Line({frame_.right, y}, {frame_.right + 6, y}, kPhaseColour, 1);
            Text(PhaseAxis::TickText(degrees), {frame_.right + 9, y + kTickFont * 0.35}, "start", kTickFont,
                 kPhaseColour);
        }
        out_ += "</g>\n";
        Text("Фаза, °", {kWidth - 8, frame_.top - 16}, "end", kLabelFont, kPhaseColour, " font-weight=\"bold\"");
    }

    void Border() {
        out_ += "<rect" + Attribute("x", frame_.left) + Attribute("y", frame_.top) +
                Attribute("width", frame_.width()) + Attribute("height", frame_.height()) + " fill=\"none\" stroke=\"" +
                kInkColour + "\" stroke-width=\"1\"/>\n";
    }

    // Each level is both drawn and reported to labels_, so that no label is put across it while
    // another place is free. HighestMagnitude() has already counted both levels in the axis range.
    void Levels() {
        const char* dashes = " stroke-dasharray=\"7 5\"";
        if (reading_.re) {
            const double y = magnitude_.Y(*reading_.re);
            out_ += "<g class=\"level-re\">\n";
            Line({frame_.left, y}, {frame_.right, y}, kInkColour, 1.5, dashes);
            out_ += "</g>\n";
            labels_.AvoidLevel(y);
        }
        if (reading_.bandwidth) {
            const double y = magnitude_.Y(reading_.bandwidth->rx);
            out_ += "<g class=\"level-rx\">\n";
            Line({frame_.left, y}, {frame_.right, y}, kInkColour, 1.5, dashes);
            labels_.AvoidLevel(y);
            out_ += "</g>\n";
        }
    }

    // Writes the line and gives its points as drawn, for the labels to keep clear of.
    std::vector<Point> Polyline(const std::vector<Point>& points, const char* colour, double width,
                                const char* className, const char* extra = "") {
        // A single point makes no line, so a lone phase value between two gaps leaves no trace.
        // The empty result gives the labels nothing to avoid.
        if (points.size() < 2) return {};
        out_ += std::string("<polyline class=\"") + className + "\" fill=\"none\" stroke=\"" + colour + "\"" +
                Attribute("stroke-width", width) + extra + " stroke-linejoin=\"round\" points=\"";
        // The thinned points are both written and returned, so labels avoid exactly the line that
        // is visible.
        std::vector<Point> thinned = Thinned(points);
        for (std::size_t i = 0; i < thinned.size(); ++i) {
            if (i > 0) out_ += ' ';
            AppendCoordinate(out_, thinned[i].x);
            out_ += ',';
            AppendCoordinate(out_, thinned[i].y);
        }
        out_ += "\"/>\n";
        return thinned;
    }

    // The phase is written first and the fitted line last, so the phase never covers |Z| and the
    // dashes stay visible over the measured curve.
    void Curves() {
        // The frequency axis is built from the measured points alone, so the model's points have
        // no say in its range; the clip keeps whatever is drawn here inside the frame.
        out_ += "<g clip-path=\"url(#" + id_ + "-area)\">\n";
        if (showPhase_) {
            // A point without a phase breaks the line rather than joining its neighbours.
            std::vector<Point> run;
            // Collects neighbouring points with a phase and flushes them at each gap: three
            // values, a NaN and two more values give two separate polylines.
            for (const CurvePoint& p : points_) {
                if (std::isfinite(p.phase)) {
                    run.push_back({frequency_.X(p.frequency), phase_.Y(p.phase)});
                } else {
                    labels_.AvoidPhase(Polyline(run, kPhaseColour, 1.75, "phase"));
                    run.clear();
                }
            }
            // The last run has no gap after it to flush it.
            labels_.AvoidPhase(Polyline(run, kPhaseColour, 1.75, "phase"));
        }
        std::vector<Point> magnitude;
        magnitude.reserve(points_.size());
        for (const CurvePoint& p : points_) magnitude.push_back({frequency_.X(p.frequency), magnitude_.Y(p.magnitude)});
        labels_.AvoidMagnitude(Polyline(magnitude, kMagnitudeColour, 2.5, "magnitude"));
        std::vector<Point> fitted;
        fitted.reserve(fitted_.size());
        for (const CurvePoint& p : fitted_) fitted.push_back({frequency_.X(p.frequency), magnitude_.Y(p.magnitude)});
        labels_.AvoidMagnitude(Polyline(fitted, kInkColour, 1.75, "fitted", kFittedDashes));
        out_ += "</g>\n";
    }

    // Above the frame, between the axes' names: the measured |Z| and the model's, each with its line.
    void Legend() {
        // The entries are offset from the frame's middle, which is 320 with a phase axis. The
        // first then starts at 170, and its name runs from 202 to about 301 by the width estimate,
        // ending before the second entry at 325.
        const double y = frame_.top - 16, middle = (frame_.left + frame_.right) / 2;
        const auto entry = [&](double x, const char* colour, double width, const char* dashes, const char* name) {
            Line({x, y - 4}, {x + 26, y - 4}, colour, width, dashes);
            Text(name, {x + 32, y}, "start", kTickFont, kInkColour);
        };
        out_ += "<g class=\"legend\">\n";
        entry(middle - 150, kMagnitudeColour, 2.5, "", "измерение");
        entry(middle + 5, kInkColour, 1.75, kFittedDashes, "модель");
        out_ += "</g>\n";
    }

    void Dot(Point at) {
        constexpr double radius = 4.5;
        out_ += "<circle" + Attribute("cx", at.x) + Attribute("cy", at.y) + Attribute("r", radius) + " fill=\"" +
                kInkColour + "\" stroke=\"#ffffff\" stroke-width=\"1.5\"/>\n";
        // Reserves the square around the circle, so labels placed afterwards stay off it.
        labels_.Take({at.x - radius, at.y - radius, at.x + radius, at.y + radius});
    }

    // A label placed away from its `dot` gets a thin leader line to it.
    void Label(const std::vector<std::string>& lines, const std::vector<Placement>& places, const char* className,
               std::optional<Point> dot = std::nullopt) {
        // Placing comes before writing because the leader line needs the final box. The box is
        // also reserved, so the order of Label() calls decides who gets the better place.
        const PlacedLabel placed = labels_.Place(lines, places);
        const Box& box = placed.box;
        out_ += std::string("<g class=\"") + className + "\">\n";
        if (dot) {
            // Clamping the dot to the box gives the box's closest point, or the dot itself if it
            // lies inside.
            const Point nearest{std::clamp(dot->x, box.x0, box.x1), std::clamp(dot->y, box.y0, box.y1)};
            const double dx = nearest.x - dot->x;
            const double dy = nearest.y - dot->y;
            const double length = std::hypot(dx, dy);
            // Nearby labels need no leader. The limit also rules out a division by zero below and
            // leaves room for the gaps at both ends.
            if (length > 16) {
                // The fractions leave 7 units free at the dot and 3 at the label. For a length of
                // 20 the line runs from 0.35 to 0.85 of the way.
                const double from = 7 / length;
                const double to = 1 - 3 / length;
                Line({dot->x + dx * from, dot->y + dy * from}, {dot->x + dx * to, dot->y + dy * to}, "#666666", 1);
            }
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The white stroke is painted under the glyphs and acts as a halo, which keeps the
            // text readable where it has to cross a line.
            Text(lines[i], {placed.place.at.x, placed.place.at.y + static_cast<double>(i) * kLineHeight},
                 placed.place.anchor, kLabelFont, kInkColour,
                 " stroke=\"#ffffff\" stroke-width=\"4\" stroke-linejoin=\"round\" paint-order=\"stroke\"");
        }
        out_ += "</g>\n";
    }

    void Marks() {
        // A mark outside the frequency axis gets neither dot nor label, and F1 and F2 appear only
        // as a pair. The levels do not depend on this, so Rx keeps its name even when the pair is
        // left out.
        const bool showFs = reading_.resonance && frequency_.InRange(reading_.resonance->fs);
        const bool showBand = reading_.bandwidth && frequency_.InRange(reading_.bandwidth->f1) &&
                              frequency_.InRange(reading_.bandwidth->f2);
        // The dot stands at the reading's Fs and Rmax, not at a point of the curve. Where a mark
        // is not shown, the empty Point is a filler that the branches below never use.
        const Point peak =
            showFs ? Point{frequency_.X(reading_.resonance->fs), magnitude_.Y(reading_.resonance->rmax)} : Point{};
        const double rxLevel = reading_.bandwidth ? magnitude_.Y(reading_.bandwidth->rx) : 0;
        const Point f1 = showBand ? Point{frequency_.X(reading_.bandwidth->f1), rxLevel} : Point{};
        const Point f2 = showBand ? Point{frequency_.X(reading_.bandwidth->f2), rxLevel} : Point{};

        // The dots first, so that no label covers one.
        if (showFs) {
            out_ += "<g class=\"mark-fs\">\n";
            Dot(peak);
            out_ += "</g>\n";
        }
        if (showBand) {
            out_ += "<g class=\"mark-f1-f2\">\n";
            Dot(f1);
            Dot(f2);
            out_ += "</g>\n";
        }
        if (showFs) {
            // The baseline of the first of two lines. The second then lies 10 units above the peak
            // and the box ends 5 units above it, just clear of the dot, which reaches up 4.5.
            const double above = peak.y - 10 - kLineHeight;
            std::vector<Placement> places;
            // Nine places in order of preference: centred, right and left of the peak, then the
            // same one and two lines higher. From the second row on, the label is far enough away
            // to get a leader line.
            for (int row = 0; row < 3; ++row) {
                const double y = above - row * kLineHeight;
                places.push_back({{peak.x, y}, "middle"});
                places.push_back({{peak.x + 10, y}, "start"});
                places.push_back({{peak.x - 10, y}, "end"});
            }
            Label({"Fs = " + FieldText(reading_.resonance->fs, kFrequencyDecimals, mark_) + " Гц",
                   "Rmax = " + FieldText(reading_.resonance->rmax, kImpedanceDecimals, mark_) + " Ом"},
                  places, "label-fs", peak);
        }
        // The level names have few places; the F1 and F2 labels find theirs around them.
        if (reading_.bandwidth) LevelLabel("Rx", rxLevel, "label-rx");
        if (reading_.re) LevelLabel("Re", magnitude_.Y(*reading_.re), "label-re");
        if (showBand) {
            // Left of F1 and right of F2 the curve runs below Rx: the labels look outwards first.
            const std::string f1Text = "F1 = " + FieldText(reading_.bandwidth->f1, kFrequencyDecimals, mark_) + " Гц";
            const std::string f2Text = "F2 = " + FieldText(reading_.bandwidth->f2, kFrequencyDecimals, mark_) + " Гц";
            // The F1 label is placed first, so F2 has to find room around it when the two points
            // are close together.
            Label({f1Text}, LabelPlacement::PlacesAround(f1Text, f1, true), "label-f1", f1);
            Label({f2Text}, LabelPlacement::PlacesAround(f2Text, f2, false), "label-f2", f2);
        }
    }

    // A level's name by its line: at the left end, below it first (the curve seldom dips under a
    // level), then at the right end, then along the line.
    void LevelLabel(const char* name, double y, const char* className) {
        // These offsets keep the label's box off its own level line: below, the box starts 5 units
        // under the line, and above, it ends 1 unit over it. Otherwise the line just reported in
        // Levels() would rule out the places beside it.
        const double below = y + 6 + 0.75 * kLabelFont;
        const double above = y - 6;
        std::vector<Placement> places = {{{frame_.left + 6, below}, "start"},
                                         {{frame_.left + 6, above}, "start"},
                                         {{frame_.right - 6, below}, "end"},
                                         {{frame_.right - 6, above}, "end"}};
        // Fallbacks centred at a quarter, half and three quarters of the frame's width, for when
        // both ends are occupied.
        for (const double share : {0.25, 0.5, 0.75}) {
            const double x = frame_.left + share * frame_.width();
            places.push_back({{x, below}, "middle"});
            places.push_back({{x, above}, "middle"});
        }
        // Without a dot the label gets no leader line, wherever it ends up.
        Label({name}, places, className);
    }

    std::string Title() const {
        return showPhase_ ? "Кривая импеданса: модуль |Z| и фаза в зависимости от частоты"
                          : "Кривая импеданса: модуль |Z| в зависимости от частоты";
    }

    // Tells in words what the drawing shows, for readers who cannot see it. The reading's values
    // are given even where Marks() leaves out a point that lies outside the axis.
    std::string Description() const {
        std::string text = "Модуль импеданса |Z| в омах (шкала слева, от 0 до " +
                           magnitude_.TickText(magnitude_.Steps(), mark_) + " Ом)";
        if (showPhase_) {
            // The limit is written without a sign and the signs are added around it, the minus as
            // the typographic U+2212.
            const std::string limit = IntegerText(static_cast<unsigned long long>(phase_.Limit()));
            text += " и фаза в градусах (шкала справа, от \u2212" + limit + " до +" + limit + "°)";
        }
        text += " по частоте";
        // The empty check has to come first, since front() and back() need an element. They give
        // the ends of the range only for points in frequency order. Without a usable range the
        // sentence still goes on with the scale and the count.
        if (!points_.empty() && Showable(points_.front().frequency) && Showable(points_.back().frequency)) {
            text += " от " + ShortText(points_.front().frequency, mark_) + " до " +
                    ShortText(points_.back().frequency, mark_) + " Гц";
        }
        text += " на логарифмической шкале, " + IntegerText(points_.size()) + " " + PointsWord(points_.size()) + ".";
        if (reading_.resonance) {
            text += " Резонанс: Fs = " + FieldText(reading_.resonance->fs, kFrequencyDecimals, mark_) +
                    " Гц, Rmax = " + FieldText(reading_.resonance->rmax, kImpedanceDecimals, mark_) + " Ом.";
        }
        if (!fitted_.empty() && Showable(fitted_.front().frequency) && Showable(fitted_.back().frequency)) {
            text += " Пунктиром: |Z| модели, подобранной по кривой от " + ShortText(fitted_.front().frequency, mark_) +
                    " до " + ShortText(fitted_.back().frequency, mark_) + " Гц.";
        }
        if (reading_.re) text += " Уровень Re = " + FieldText(*reading_.re, kImpedanceDecimals, mark_) + " Ом.";
        if (reading_.bandwidth) {
            text += " Уровень Rx = " + FieldText(reading_.bandwidth->rx, kImpedanceDecimals, mark_) +
                    " Ом, F1 = " + FieldText(reading_.bandwidth->f1, kFrequencyDecimals, mark_) +
                    " Гц, F2 = " + FieldText(reading_.bandwidth->f2, kFrequencyDecimals, mark_) + " Гц.";
        }
        return text;
    }

    // Members are initialised in the order declared here, and later ones are built from earlier
    // ones: the points decide showPhase_, that decides the frame, and the axes need both points
    // and frame. Moving a declaration up could make it read a member that does not exist yet.
    const CurveAnalysis reading_;
    const std::string mark_;
    const std::string id_;
    const std::vector<CurvePoint> points_;
    const std::vector<CurvePoint> fitted_;
    const bool showPhase_;
    const Frame frame_;
    const FrequencyAxis frequency_;
    const MagnitudeAxis magnitude_;
    const PhaseAxis phase_;
    LabelPlacement labels_;
    std::string out_;
};

}  // namespace

std::string CurvePlotSvg(const curve::ImpedanceCurve& curve, const curve::CurveAnalysis& reading, std::string_view mark,
                         std::string_view id, std::span<const CurvePoint> fitted) {
    return PlotWriter(curve, reading, mark, id, fitted).Document();
}

}  // namespace plot

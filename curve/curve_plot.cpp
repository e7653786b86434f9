/*
 * Turns an impedance curve and its reading into one SVG document string, with the same text for
 * the same input whatever the C locale. The constructor of the writer drops what can't be drawn
 * and fixes the frame and the three scales; Document then appends the layers in stacking order,
 * grids and levels first, marks and labels last. The lines drawn on the way are kept as
 * coordinates, and each label is later tried against them and against the boxes already taken, so
 * the order of the calls in Document matters. A writer serves one document, since the text and the
 * kept lines only grow and the text is moved out at the end.
 */
#include "curve_plot.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "field_text.h"

namespace curve {

namespace {

// The drawing's own units. The document scales to its container's width, so a font size is a share
// of that width: 20 units are still 11 px when the plot is shown 350 px wide.
constexpr double kWidth = 640;
constexpr double kHeight = 400;
// Sizes are in drawing units. kLabelFont is also the font size on the root element, which Text
// relies on when it leaves the attribute out.
constexpr double kTickFont = 19;
constexpr double kLabelFont = 20;
// The distance between the baselines of a label's lines, and also the row height by which
// candidate places move away from a point.
constexpr double kLineHeight = 23;
// An estimate of a sans-serif glyph's mean advance, for keeping labels apart.
constexpr double kGlyphWidth = 0.58;

// A curve and the caption of its scale share a colour, which is how a reader tells which side to
// read it on.
constexpr const char* kMagnitudeColour = "#c41a1a";
constexpr const char* kPhaseColour = "#4f7fc9";
constexpr const char* kInkColour = "#222222";
constexpr const char* kGridColour = "#dddddd";
constexpr const char* kMinorGridColour = "#eeeeee";

// The plotting area inside the margins. SVG's y grows downwards, so top is the smaller number and
// height() is bottom minus top.
struct Frame {
    double left, right, top, bottom;
    double width() const { return right - left; }
    double height() const { return bottom - top; }
};

struct Point {
    double x, y;
};

// A rectangle with x0 <= x1 and y0 <= y1, y growing downwards. Overlaps is strict, so boxes that
// only share an edge don't collide, while Inside admits a box that touches the frame.
struct Box {
    double x0, y0, x1, y1;
    bool Overlaps(const Box& other) const { return x0 < other.x1 && other.x0 < x1 && y0 < other.y1 && other.y0 < y1; }
    bool Inside(const Frame& frame) const {
        return x0 >= frame.left && x1 <= frame.right && y0 >= frame.top && y1 <= frame.bottom;
    }
};

// Makes text fit for both element content and quoted attributes. Each character is replaced on its
// own in one pass, so an ampersand that a replacement brings in is not escaped again. Bytes of
// multi-byte UTF-8 characters match no case and pass unchanged.
std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

// Counts the bytes that don't have the form 10xxxxxx, that is, the first byte of each UTF-8
// character: "Гц" is four bytes and counts as 2. Byte length would make Cyrillic labels seem twice
// as wide.
std::size_t CharacterCount(std::string_view utf8) {
    return static_cast<std::size_t>(
        std::count_if(utf8.begin(), utf8.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// An estimate and not a measurement: "Rx" at size 20 gives 2 * 0.58 * 20 = 23.2 units.
double TextWidth(std::string_view utf8, double fontSize) {
    return static_cast<double>(CharacterCount(utf8)) * kGlyphWidth * fontSize;
}

std::string IntegerText(unsigned long long value) {
    // The loop body runs before the test so that zero gives "0" and not an empty string.
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + value % 10));
        value /= 10;
    } while (value != 0);
    return digits;
}

// A coordinate to one decimal with a period, whatever the C locale says. Coordinates are clamped
// near the drawing beforehand, so the tenths fit an integer.
void AppendCoordinate(std::string& out, double value) {
    // Rounding to whole tenths comes before the sign is looked at, so -0.04 becomes 0 tenths and
    // is written "0", never "-0". 63.96 becomes 640 tenths and is written "64", the zero decimal
    // being left out.
    const long long tenths = std::llround(value * 10);
    if (tenths < 0) out += '-';
    const unsigned long long magnitude = static_cast<unsigned long long>(tenths < 0 ? -tenths : tenths);
    out += IntegerText(magnitude / 10);
    if (magnitude % 10 != 0) {
        out += '.';
        out += static_cast<char>('0' + magnitude % 10);
    }
}

std::string Coordinate(double value) {
    std::string out;
    AppendCoordinate(out, value);
    return out;
}

// The exact decimal text of digits·10^power: "25", -2 gives "0,25".
std::string ScaledText(unsigned long long digits, int power, std::string_view mark) {
    // Works on digits alone, so no binary fraction shows up in a tick label. With 5 and -1 the
    // text "5" is padded to "05" and the mark goes in before the last digit, giving "0,5"; with 2
    // and 3 it is "2000".
    std::string text = IntegerText(digits);
    if (power >= 0) {
        // Zero gets no trailing zeros, or the origin of an axis in hundreds would read "000".
        if (digits != 0) text.append(static_cast<std::size_t>(power), '0');
        return text;
    }
    const auto places = static_cast<std::size_t>(-power);
    if (text.size() <= places) text.insert(0, places + 1 - text.size(), '0');
    text.insert(text.size() - places, mark);
    return text;
}

// A found value as a field shows it, or nothing when it cannot be one (not finite, out of range).
bool Showable(double value) { return std::isfinite(value) && value >= 0 && value < 1e12; }

// A value for the description, without the zeros a field would pad it with: "20000", "1,5".
std::string ShortText(double value, std::string_view mark) {
    std::string text = FieldText(value, kFrequencyDecimals, mark);
    // The cut stops at the last character that isn't a zero. For "20000,0" that is the mark, so
    // the zeros of 20000 survive and the mark is then removed on its own. This holds only while
    // FieldText writes the mark; without it the number's own zeros would go.
    const std::size_t end = text.find_last_not_of('0');
    text.erase(end + 1);
    if (text.size() >= mark.size() && text.compare(text.size() - mark.size(), mark.size(), mark) == 0) {
        text.erase(text.size() - mark.size());
    }
    return text;
}

// The Russian plural of "point" that goes with the count.
const char* PointsWord(std::size_t count) {
    // The last two digits are needed for the teens: 21 gives "точка" but 11 gives "точек", and 22
    // gives "точки" but 12 to 14 give "точек".
    const std::size_t lastTwo = count % 100;
    const std::size_t last = count % 10;
    if (last == 1 && lastTwo != 11) return "точка";
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return "точки";
    return "точек";
}

// The leading space lets calls be chained straight after an element name. The name is written as
// it stands.
std::string Attribute(const char* name, double value) {
    return std::string(" ") + name + "=\"" + Coordinate(value) + "\"";
}

// The reading with everything that cannot be drawn or written dropped.
CurveAnalysis UsableReading(const CurveAnalysis& reading) {
    // Each part is kept or dropped as a whole and independently of the others, so a bad F2 removes
    // the band but leaves the resonance. The frequencies must also be above zero, which Showable
    // doesn't ask, because X takes their logarithm.
    CurveAnalysis usable;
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

// A linear axis from zero in round steps: the step is multiplier·10^power.
struct LinearAxis {
    // The step is held as an integer and a power of ten so that the label of tick i can be written
    // exactly from multiplier * i. Positions use the floating-point step(), where a tiny error
    // doesn't show.
    unsigned long long multiplier = 1;
    int power = 0;
    int steps = 1;
    double step() const { return static_cast<double>(multiplier) * std::pow(10.0, power); }
    double top() const { return step() * steps; }
};

LinearAxis RoundAxis(double highest) {
    // Far beyond any measurement, but it keeps every step and position a finite normal number.
    highest = highest > 0 ? std::clamp(highest, 1e-300, 1e300) : 1;
    LinearAxis axis;
    // Aims at about five steps and rounds the step up to 1, 2 or 5 times a power of ten. For 52
    // the rough step is 10.4, the power 1 and the scaled value 1.04, so the step is 20 and three
    // steps reach 60.
    const double rough = highest / 5;
    axis.power = static_cast<int>(std::floor(std::log10(rough)));
    const double scaled = rough / std::pow(10.0, axis.power);
    if (scaled <= 1) {
        axis.multiplier = 1;
    } else if (scaled <= 2) {
        axis.multiplier = 2;
    } else if (scaled <= 5) {
        axis.multiplier = 5;
    } else {
        // Above 5 the next round step is 10, written as 1 with the power raised by one: 40 gives a
        // rough step of 8, hence a step of 10 and four steps.
        axis.multiplier = 1;
        ++axis.power;
    }
    // The small subtraction keeps a rounding error in the division from adding an empty step when
    // the highest value is an exact multiple of the step. At least one step remains, so top() is
    // above zero and YMagnitude can divide by it.
    axis.steps = std::max(1, static_cast<int>(std::ceil(highest / axis.step() - 1e-9)));
    return axis;
}

// Holds everything for one drawing: the filtered input, the scales, the text so far and the
// obstacles for labels. The constructor settles input and scales, and Document only draws.
class PlotWriter {
public:
    PlotWriter(const ImpedanceCurve& curve, const CurveAnalysis& reading, std::string_view mark, std::string_view id)
        : reading_(UsableReading(reading)), mark_(mark), id_(Escaped(id)) {
        // A NaN frequency fails the first test, and zero or less would have no logarithm. A point
        // without a phase stays, since its magnitude can still be drawn. The order is kept as
        // given, and the code after this counts on rising frequency: the range is read from the
        // first and last point.
        for (const CurvePoint& p : curve.points) {
            if (!(p.frequency > 0) || !std::isfinite(p.frequency) || !std::isfinite(p.magnitude)) continue;
            points_.push_back(p);
        }
        // A curve that claims a phase but has no finite value in the kept points gets neither a
        // phase axis nor room for one.
        showPhase_ = curve.hasPhase && std::any_of(points_.begin(), points_.end(),
                                                   [](const CurvePoint& p) { return std::isfinite(p.phase); });
        // The right margin depends on showPhase_, and SetMagnitudeRange needs the frame's height,
        // so this line has to stand between them. With a phase the frame runs from 64 to 576
        // across, without one to 616; it is 290 units high in both cases.
        frame_ = {64, kWidth - (showPhase_ ? 64 : 24), 46, kHeight - 64};
        SetFrequencyRange();
        SetMagnitudeRange();
        SetPhaseRange();
    }

    // To be called once. Later elements cover earlier ones in SVG, so the curves go over the grids
    // and the labels over the curves. Levels and Curves must also run before Marks because they
    // record the lines that the labels avoid.
    std::string Document() {
        out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + Coordinate(kWidth) + " " +
                Coordinate(kHeight) + "\" width=\"100%\" role=\"img\" aria-labelledby=\"" + id_ + "-title " + id_ +
                "-desc\""
                " font-family=\"'Liberation Sans', Arial, Helvetica, sans-serif\" font-size=\"" +
                Coordinate(kLabelFont) + "\">\n";
        out_ += "<title id=\"" + id_ + "-title\">" + Escaped(Title()) + "</title>\n";
        out_ += "<desc id=\"" + id_ + "-desc\">" + Escaped(Description()) + "</desc>\n";
        // Shapes outside this rectangle are cut off where Curves refers to it. The id is built
        // from the caller's, as are those of the title and description, so that plots in one page
        // can be told apart.
        out_ += "<defs><clipPath id=\"" + id_ + "-area\"><rect" + Attribute("x", frame_.left) +
                Attribute("y", frame_.top) + Attribute("width", frame_.width()) + Attribute("height", frame_.height()) +
                "/></clipPath></defs>\n";
        out_ += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
        FrequencyGrid();
        MagnitudeGrid();
        if (showPhase_) PhaseAxis();
        Levels();
        Curves();
        Border();
        Marks();
        out_ += "</svg>\n";
        // A member isn't moved on return by itself, so without std::move the whole text would be
        // copied.
        return std::move(out_);
    }

private:
    void SetFrequencyRange() {
        // With no points the axes are still drawn, from 10 Hz to 20 kHz.
        if (points_.empty()) {
            logLow_ = 1;
            logHigh_ = std::log10(20000.0);
            return;
        }
        logLow_ = std::log10(points_.front().frequency);
        logHigh_ = std::log10(points_.back().frequency);
        // One point, or several at one frequency, would give a range of zero and X would divide by
        // it. Half a decade is added on each side, so a single point at 100 Hz sits in the middle
        // of about 31.6 to 316 Hz.
        if (!(logHigh_ - logLow_ > 1e-9)) {
            logLow_ -= 0.5;
            logHigh_ += 0.5;
        }
    }

    void SetMagnitudeRange() {
        double highest = 0;
        for (const CurvePoint& p : points_) highest = std::max(highest, p.magnitude);
        // Room above the peak for its two label lines.
        const double labelRoom = 2 * kLineHeight + 16;
        if (reading_.resonance) {
            // Raises the top so that the peak stays at least 62 units, the label room, below the
            // frame's upper edge. With a height of 290 the factor is 290 / 228, about 1.27, and a
            // peak of 100 asks for an axis to at least 127.
            highest = std::max(highest, reading_.resonance->rmax * frame_.height() / (frame_.height() - labelRoom));
        }
        if (reading_.re) highest = std::max(highest, *reading_.re);
        if (reading_.bandwidth) highest = std::max(highest, reading_.bandwidth->rx);
        // The four per cent keeps the highest line off the frame's upper edge even when it falls
        // on a round step.
        magnitudeAxis_ = RoundAxis(highest * 1.04);
    }

    void SetPhaseRange() {
        // The scale is symmetrical about zero, ±90° by default, and one finite phase beyond that
        // switches the whole axis to ±180°.
        phaseLimit_ = 90;
        for (const CurvePoint& p : points_) {
            if (std::isfinite(p.phase) && std::fabs(p.phase) > 90) phaseLimit_ = 180;
        }
    }

    double X(double frequency) const {
        // The share of the logarithmic range, 0 at the left edge and 1 at the right. The clamp
        // lets a value lie up to one frame width outside: far enough for InFrequencyRange to
        // reject it, near enough for AppendCoordinate to turn it into an integer.
        const double share = (std::log10(frequency) - logLow_) / (logHigh_ - logLow_);
        return frame_.left + std::clamp(share, -1.0, 2.0) * frame_.width();
    }
    double YMagnitude(double ohms) const {
        // Subtracted from the bottom because y grows downwards: 0 lands on the bottom edge and
        // top() on the upper one. As in X, the clamp leaves values beyond the frame outside it.
        return frame_.bottom - std::clamp(ohms / magnitudeAxis_.top(), -1.0, 2.0) * frame_.height();
    }
    double YPhase(double degrees) const {
        // Shifts the range -limit..limit to 0..1, so 0° is always at half height, y = 191.
        return frame_.bottom - std::clamp((degrees + phaseLimit_) / (2 * phaseLimit_), -1.0, 2.0) * frame_.height();
    }
    bool InFrequencyRange(double frequency) const {
        const double x = X(frequency);
        // The tolerance is half of the last decimal written. Without it a rounding error in the
        // logarithm could drop a mark that lies exactly on the first or last frequency.
        return x >= frame_.left - 0.05 && x <= frame_.right + 0.05;
    }

    // The extra argument is pasted in as raw attributes and has to begin with a space.
    void Line(Point a, Point b, const char* colour, double width, const char* extra = "") {
        out_ += "<line" + Attribute("x1", a.x) + Attribute("y1", a.y) + Attribute("x2", b.x) + Attribute("y2", b.y) +
                " stroke=\"" + colour + "\"" + Attribute("stroke-width", width) + extra + "/>\n";
    }

    void Text(std::string_view text, Point at, const char* anchor, double fontSize, const char* colour,
              const char* extra = "") {
        // Only the text itself is escaped here, so callers pass it plain; escaping it earlier
        // would show the entities to the reader. The anchor, colour and extra attributes go in as
        // they are.
        out_ += "<text" + Attribute("x", at.x) + Attribute("y", at.y) + " text-anchor=\"" + anchor + "\"" +
                (fontSize != kLabelFont ? Attribute("font-size", fontSize) : std::string()) + " fill=\"" + colour +
                "\"" + extra + ">" + Escaped(text) + "</text>\n";
    }

    // Decade ticks with minor ticks 2..9 between them. Decades are labelled; a range of less than two
    // decades also labels 2 and 5 (and every tick when that is still too few), where they fit.
    void FrequencyGrid() {
        // Stands for multiple * 10^power. The two integers are kept beside the position so that
        // ScaledText can write the label without rounding.
        struct Tick {
            double x;
            int multiple;
            int power;
        };
        std::vector<Tick> ticks;
        // Rounding down starts at the decade that holds the low end, so the first ticks may lie
        // left of the frame: a range from 20 Hz starts at power 1, and its tick for 10 is dropped
        // by the test on x.
        const int firstPower = static_cast<int>(std::floor(logLow_));
        const int lastPower = static_cast<int>(std::floor(logHigh_));
        for (int power = firstPower; power <= lastPower; ++power) {
            for (int multiple = 1; multiple <= 9; ++multiple) {
                const double x = X(multiple * std::pow(10.0, power));
                if (x >= frame_.left - 0.05 && x <= frame_.right + 0.05) ticks.push_back({x, multiple, power});
            }
        }
        for (const Tick& tick : ticks) {
            const bool decade = tick.multiple == 1;
            Line({tick.x, frame_.top}, {tick.x, frame_.bottom}, decade ? kGridColour : kMinorGridColour, 1);
            Line({tick.x, frame_.bottom}, {tick.x, frame_.bottom + (decade ? 7 : 4)}, kInkColour, 1);
        }

        const auto decades = std::count_if(ticks.begin(), ticks.end(), [](const Tick& t) { return t.multiple == 1; });
        // The number decides the round in which a tick may be labelled; 3 is never reached by the
        // loop. What counts is the number of decade ticks in view and not the width of the range:
        // 10 to 100 Hz has two and labels only those, while 20 to 900 Hz has one and goes on to
        // 200, 500, 20 and 50.
        auto priority = [&](const Tick& t) {
            if (t.multiple == 1) return 0;
            if (decades < 2 && (t.multiple == 2 || t.multiple == 5)) return 1;
            return decades < 2 ? 2 : 3;
        };
        struct Label {
            double x;
            std::string text;
        };
        std::vector<Label> labels;
        auto fits = [&](double x, const std::string& text) {
            // Half the label's width plus a gap of 6 units. The test is against the whole drawing
            // and not the frame, so a label may hang over into the margin. Against the other
            // labels the gap counts once.
            const double half = TextWidth(text, kTickFont) / 2 + 6;
            if (x - half < 0 || x + half > kWidth) return false;
            return std::none_of(labels.begin(), labels.end(), [&](const Label& other) {
                return std::fabs(other.x - x) < half + TextWidth(other.text, kTickFont) / 2;
            });
        };
        // Labels placed in an earlier round are never moved, so a 2 or a 5 gives way to a decade.
        // The last round, with the other multiples, runs only while fewer than three labels have
        // been found.
        for (int level = 0; level <= 2; ++level) {
            if (level == 2 && labels.size() >= 3) break;
            for (const Tick& tick : ticks) {
                if (priority(tick) != level) continue;
                std::string text = ScaledText(static_cast<unsigned long long>(tick.multiple), tick.power, mark_);
                if (fits(tick.x, text)) labels.push_back({tick.x, std::move(text)});
            }
        }
        // A range too narrow for any round tick shows its ends.
        if (labels.size() < 2 && !points_.empty()) {
            // These are rarely round values, so they are written from the measured number. If both
            // ends are the same point, the second fails the distance test and the value appears
            // once.
            for (const double frequency : {points_.front().frequency, points_.back().frequency}) {
                if (!Showable(frequency)) continue;
                std::string text = ShortText(frequency, mark_);
                if (fits(X(frequency), text)) labels.push_back({X(frequency), std::move(text)});
            }
        }
        out_ += "<g class=\"frequency-ticks\">\n";
        for (const Label& label : labels) {
            Text(label.text, {label.x, frame_.bottom + 8 + kTickFont}, "middle", kTickFont, kInkColour);
        }
        out_ += "</g>\n";
        Text("Частота, Гц", {(frame_.left + frame_.right) / 2, kHeight - 10}, "middle", kLabelFont, kInkColour);
    }

    void MagnitudeGrid() {
        out_ += "<g class=\"magnitude-ticks\">\n";
        // Runs to steps inclusive, so both ends of the scale get a tick. Zero gets no grid line
        // because the border runs there.
        for (int i = 0; i <= magnitudeAxis_.steps; ++i) {
            const double y = YMagnitude(magnitudeAxis_.step() * i);
            if (i > 0) Line({frame_.left, y}, {frame_.right, y}, kGridColour, 1);
            Line({frame_.left - 6, y}, {frame_.left, y}, kInkColour, 1);
            // Multiplies integers, so the third tick of a step of 2 * 10^-1 is written "0,6"
            // exactly.
            const std::string text =
                ScaledText(magnitudeAxis_.multiplier * static_cast<unsigned long long>(i), magnitudeAxis_.power, mark_);
            // SVG places text by its baseline; moving it down by 0.35 of the font size centres the
            // digits on the tick.
            Text(text, {frame_.left - 9, y + kTickFont * 0.35}, "end", kTickFont, kInkColour);
        }
        out_ += "</g>\n";
        Text("|Z|, Ом", {8, frame_.top - 16}, "start", kLabelFont, kMagnitudeColour, " font-weight=\"bold\"");
    }

    void PhaseAxis() {
        // Either step gives seven ticks with 0° in the middle: -90 to 90 by 30, or -180 to 180 by
        // 60. The axis draws no grid lines, as those in the plot belong to the magnitude.
        const int step = phaseLimit_ == 90 ? 30 : 60;
        out_ += "<g class=\"phase-ticks\">\n";
        for (int degrees = -phaseLimit_; degrees <= phaseLimit_; degrees += step) {
            const double y = YPhase(degrees);
            Line({frame_.right, y}, {frame_.right + 6, y}, kPhaseColour, 1);
            // The sign is written apart from the digits, since IntegerText takes unsigned values.
            // This is the typographic minus for readers; coordinates keep the ASCII hyphen that
            // SVG requires.
            std::string text = degrees < 0 ? "\u2212" : degrees > 0 ? "+" : "";
            text += IntegerText(static_cast<unsigned long long>(degrees < 0 ? -degrees : degrees));
            Text(text, {frame_.right + 9, y + kTickFont * 0.35}, "start", kTickFont, kPhaseColour);
        }
        out_ += "</g>\n";
        Text("Фаза, °", {kWidth - 8, frame_.top - 16}, "end", kLabelFont, kPhaseColour, " font-weight=\"bold\"");
    }

    // Comes after the curves so that their thick strokes don't cover the frame's line.
    void Border() {
        out_ += "<rect" + Attribute("x", frame_.left) + Attribute("y", frame_.top) +
                Attribute("width", frame_.width()) + Attribute("height", frame_.height()) + " fill=\"none\" stroke=\"" +
                kInkColour + "\" stroke-width=\"1\"/>\n";
    }

    void Levels() {
        const char* dashes = " stroke-dasharray=\"7 5\"";
        if (reading_.re) {
            const double y = YMagnitude(*reading_.re);
            out_ += "<g class=\"level-re\">\n";
            Line({frame_.left, y}, {frame_.right, y}, kInkColour, 1.5, dashes);
            out_ += "</g>\n";
            // Kept as a y coordinate and not in ohms, because PlaceLabel compares it with boxes in
            // the drawing.
            levels_.push_back(y);
        }
        if (reading_.bandwidth) {
            const double y = YMagnitude(reading_.bandwidth->rx);
            out_ += "<g class=\"level-rx\">\n";
            Line({frame_.left, y}, {frame_.right, y}, kInkColour, 1.5, dashes);
            levels_.push_back(y);
            out_ += "</g>\n";
        }
    }

    // At most four points per unit column of the drawing: the first, lowest, highest and last of the
    // column in curve order, so a peak narrower than a column keeps its top.
    static std::vector<Point> Thinned(const std::vector<Point>& points) {
        std::vector<Point> kept;
        std::size_t begin = 0;
        while (begin < points.size()) {
            // Points are grouped by the whole part of x. The scan takes neighbours only, so it
            // needs points in order of x; a column met again later would form a group of its own.
            const double column = std::floor(points[begin].x);
            std::size_t end = begin + 1;
            while (end < points.size() && std::floor(points[end].x) == column) ++end;
            if (end - begin <= 4) {
                kept.insert(kept.end(), points.begin() + static_cast<std::ptrdiff_t>(begin),
                            points.begin() + static_cast<std::ptrdiff_t>(end));
            } else {
                std::size_t lowest = begin, highest = begin;
                for (std::size_t i = begin; i < end; ++i) {
                    // A larger y is lower in the drawing, so "lowest" looks for the greatest value
                    // and "highest" for the smallest.
                    if (points[i].y > points[lowest].y) lowest = i;
                    if (points[i].y < points[highest].y) highest = i;
                }
                std::vector<std::size_t> picks = {begin, lowest, highest, end - 1};
                // Sorting the indices brings the picks back into curve order, without which the
                // line would run back and forth inside the column. One point may be picked twice,
                // for instance as both first and lowest, and unique removes the repeat.
                std::sort(picks.begin(), picks.end());
                picks.erase(std::unique(picks.begin(), picks.end()), picks.end());
                for (const std::size_t i : picks) kept.push_back(points[i]);
            }
            begin = end;
        }
        return kept;
    }

    // Writes the line and gives its points as drawn, for the labels to keep clear of.
    std::vector<Point> Polyline(const std::vector<Point>& points, const char* colour, double width,
                                const char* className) {
        // A line needs two points, so a lone point between two gaps in the phase leaves no trace.
        // The empty result is harmless to Crosses, which then has no segment to test.
        if (points.size() < 2) return {};
        out_ += std::string("<polyline class=\"") + className + "\" fill=\"none\" stroke=\"" + colour + "\"" +
                Attribute("stroke-width", width) + " stroke-linejoin=\"round\" points=\"";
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

    void Curves() {
        // The group is clipped to the frame because X and the Y methods may return positions up to
        // a frame's size outside it.
        out_ += "<g clip-path=\"url(#" + id_ + "-area)\">\n";
        if (showPhase_) {
            // A point without a phase breaks the line rather than joining its neighbours.
            std::vector<Point> run;
            // Each point without a phase closes the current run, and the call after the loop
            // closes the last one. Two such points in a row pass on an empty run, for which
            // Polyline writes nothing.
            for (const CurvePoint& p : points_) {
                if (std::isfinite(p.phase)) {
                    run.push_back({X(p.frequency), YPhase(p.phase)});
                } else {
                    phaseLines_.push_back(Polyline(run, kPhaseColour, 1.75, "phase"));
                    run.clear();
                }
            }
            phaseLines_.push_back(Polyline(run, kPhaseColour, 1.75, "phase"));
        }
        std::vector<Point> magnitude;
        magnitude.reserve(points_.size());
        // Drawn after the phase, so the magnitude lies on top where the two cross.
        for (const CurvePoint& p : points_) magnitude.push_back({X(p.frequency), YMagnitude(p.magnitude)});
        magnitudeLine_ = Polyline(magnitude, kMagnitudeColour, 2.5, "magnitude");
        out_ += "</g>\n";
    }

    // Whether the line passes through the box or within `margin` units of it.
    static bool Crosses(Box box, const std::vector<Point>& line, double margin) {
        box = {box.x0 - margin, box.y0 - margin, box.x1 + margin, box.y1 + margin};
        for (std::size_t i = 0; i + 1 < line.size(); ++i) {
            const Point a = line[i];
            const Point b = line[i + 1];
            // A segment wholly to one side of the box can't meet it. One that only touches its
            // edge goes on to the next test and counts as crossing.
            if (std::max(a.x, b.x) < box.x0 || std::min(a.x, b.x) > box.x1) continue;
            // The segment's y range over the box's x range, against the box's y range.
            const double dx = b.x - a.x;
            double y0 = a.y, y1 = b.y;
            // Cuts the segment to the box's width before comparing heights. From (100, 200) to
            // (200, 100) and a box from x = 120 to 140, t0 is 0.2 and t1 is 0.4, so the heights
            // 180 to 160 are compared. A nearly vertical segment keeps its full height, which also
            // avoids dividing by zero.
            if (dx > 1e-9) {
                const double t0 = std::clamp((box.x0 - a.x) / dx, 0.0, 1.0);
                const double t1 = std::clamp((box.x1 - a.x) / dx, 0.0, 1.0);
                y0 = a.y + (b.y - a.y) * t0;
                y1 = a.y + (b.y - a.y) * t1;
            }
            if (std::max(y0, y1) >= box.y0 && std::min(y0, y1) <= box.y1) return true;
        }
        return false;
    }

    // The box that a block of lines is estimated to cover, from the baseline of its first line. It
    // allows 0.8 of the font size above that baseline and 0.25 below the last one: two lines at y
    // = 100 cover 84 to 128.
    Box LabelBox(const std::vector<std::string>& lines, Point at, const char* anchor) const {
        double width = 0;
        for (const std::string& line : lines) width = std::max(width, TextWidth(line, kLabelFont));
        // The anchor is compared by content; comparing the pointers would depend on where the
        // literals are stored.
        const double x0 = std::string_view(anchor) == "start" ? at.x
                          : std::string_view(anchor) == "end" ? at.x - width
                                                              : at.x - width / 2;
        return {x0, at.y - 0.8 * kLabelFont, x0 + width,
                at.y + (static_cast<double>(lines.size()) - 1) * kLineHeight + 0.25 * kLabelFont};
    }

    // A candidate spot for a label. The anchor says which end of the text sits at the point and
    // must be "start", "middle" or "end".
    struct Placement {
        Point at;  // the first line's baseline
        const char* anchor;
    };

    // The first place inside the plot, clear of the labels and marks placed before it, that crosses
    // neither curve nor a level line; failing that one that crosses only the phase, then any;
    // failing all, the first place moved sideways into the plot.
    // A label placed away from its `dot` gets a thin leader line to it.
    void PlaceLabel(const std::vector<std::string>& lines, const std::vector<Placement>& places, const char* className,
                    std::optional<Point> dot = std::nullopt) {
        // Says which lines a place may not cross: at 0 all of them, at 1 the magnitude and the
        // levels, at 2 none. The frame and the boxes already taken are tested outside it and hold
        // at every strictness.
        auto clearOfCurves = [&](const Box& box, int strictness) {
            if (strictness == 2) return true;
            // A curve keeps a little distance from the text; a level line may pass just by its box.
            if (Crosses(box, magnitudeLine_, 1.5)) return false;
            for (const double level : levels_) {
                if (Crosses(box, {{frame_.left, level}, {frame_.right, level}}, 0)) return false;
            }
            return strictness == 1 ||
                   std::none_of(phaseLines_.begin(), phaseLines_.end(),
                                [&](const std::vector<Point>& line) { return Crosses(box, line, 1.5); });
        };
        // The list must not be empty. Its first entry is the fallback, so callers put the place
        // they like best at the front.
        Placement chosen = places.front();
        bool found = false;
        // Strictness is the outer loop, so a distant place that crosses nothing wins over a near
        // one that crosses the phase. Within one round the order of the list decides.
        for (int strictness = 0; strictness <= 2 && !found; ++strictness) {
            for (const Placement& place : places) {
                const Box box = LabelBox(lines, place.at, place.anchor);
                if (box.Inside(frame_) && clearOfCurves(box, strictness) &&
                    std::none_of(taken_.begin(), taken_.end(), [&](const Box& other) { return box.Overlaps(other); })) {
                    chosen = place;
                    found = true;
                    break;
                }
            }
        }
        Box box = LabelBox(lines, chosen.at, chosen.anchor);
        if (!found) {
            // The smallest sideways move that leaves 2 units to the frame's edge. A box starting
            // at x = 50 with the frame at 64 moves by +16, one ending at 590 with the frame's
            // right at 576 by -16, and one that already fits across by 0. Height stays as it was,
            // and other labels may be overlapped here.
            const double shift = std::max(frame_.left + 2 - box.x0, std::min(0.0, frame_.right - 2 - box.x1));
            chosen.at.x += shift;
            box.x0 += shift;
            box.x1 += shift;
        }
        // Registered even for the fallback place, so that later labels keep away from it. Earlier
        // calls thus get the better places.
        taken_.push_back(box);
        out_ += std::string("<g class=\"") + className + "\">\n";
        if (dot) {
            // The point of the box closest to the dot, found by clamping the dot's position to the
            // box; a dot inside the box gives a length of zero.
            const Point nearest{std::clamp(dot->x, box.x0, box.x1), std::clamp(dot->y, box.y0, box.y1)};
            const double dx = nearest.x - dot->x;
            const double dy = nearest.y - dot->y;
            const double length = std::hypot(dx, dy);
            // The leader starts 7 units from the dot's centre, clear of its radius, and stops 3
            // short of the box. At a length of 20 it runs from 7 to 17. Below the limit the stub
            // would be too short to help, and the test also keeps a zero length out of the
            // divisions.
            if (length > 16) {
                const double from = 7 / length;
                const double to = 1 - 3 / length;
                Line({dot->x + dx * from, dot->y + dy * from}, {dot->x + dx * to, dot->y + dy * to}, "#666666", 1);
            }
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The white outline is painted before the fill, so the text stays readable where it
            // had to cross a line.
            Text(lines[i], {chosen.at.x, chosen.at.y + static_cast<double>(i) * kLineHeight}, chosen.anchor, kLabelFont,
                 kInkColour, " stroke=\"#ffffff\" stroke-width=\"4\" stroke-linejoin=\"round\" paint-order=\"stroke\"");
        }
        out_ += "</g>\n";
    }

    void Dot(Point at) {
        constexpr double radius = 4.5;
        out_ += "<circle" + Attribute("cx", at.x) + Attribute("cy", at.y) + Attribute("r", radius) + " fill=\"" +
                kInkColour + "\" stroke=\"#ffffff\" stroke-width=\"1.5\"/>\n";
        // The dot takes up space like a label, so no label is placed over it unless the fallback
        // is used.
        taken_.push_back({at.x - radius, at.y - radius, at.x + radius, at.y + radius});
    }

    // Places around a point on a level, above and below the line, left, right and over it, nearest
    // first; the `leftFirst` side wins a tie, as the curve leaves that side of the point free.
    std::vector<Placement> PlacesAround(const std::string& text, Point point, bool leftFirst) const {
        constexpr double gap = 10;
        struct Candidate {
            Placement place;
            double distance;
        };
        std::vector<Candidate> candidates;
        for (int row = 0; row < 8; ++row) {
            // Puts the baseline so that the box ends 2 units above the level; the next line puts
            // the top of a box 9 units below it. For a point at y = 200 the boxes of the first row
            // end at 198 and begin at 209.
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
                    // Six extra units of distance for the less wanted side. With leftFirst in the
                    // first row the places rank centred above 2, centred below 9, left above 10.2,
                    // left below 13.5, right above 16.2 and right below 19.5. The very first
                    // overlaps the point's own dot, so PlaceLabel passes over it.
                    const double sidePenalty = (leftFirst ? onRight : onLeft) ? 6 : 0;
                    candidates.push_back({place, std::hypot(dx, dy) + sidePenalty});
                }
            }
        }
        // A stable sort keeps equal distances in the order they were made, so the same input gives
        // the same drawing with any standard library.
        std::stable_sort(candidates.begin(), candidates.end(),
                         [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
        std::vector<Placement> places;
        for (const Candidate& c : candidates) places.push_back(c.place);
        return places;
    }

    void Marks() {
        // A resonance outside the measured range gets no dot and no label, and the band is marked
        // only when both of its ends are in range. The points below are real only when their flag
        // is set.
        const bool showFs = reading_.resonance && InFrequencyRange(reading_.resonance->fs);
        const bool showBand =
            reading_.bandwidth && InFrequencyRange(reading_.bandwidth->f1) && InFrequencyRange(reading_.bandwidth->f2);
        const Point peak = showFs ? Point{X(reading_.resonance->fs), YMagnitude(reading_.resonance->rmax)} : Point{};
        const double rxLevel = reading_.bandwidth ? YMagnitude(reading_.bandwidth->rx) : 0;
        const Point f1 = showBand ? Point{X(reading_.bandwidth->f1), rxLevel} : Point{};
        const Point f2 = showBand ? Point{X(reading_.bandwidth->f2), rxLevel} : Point{};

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
            // The first baseline of a two-line label whose second line ends just above the dot:
            // with the peak at y = 200 the box covers 151 to 195 and the dot begins at 195.5. The
            // room left by SetMagnitudeRange is meant for this row, and the loop adds two more
            // above it.
            const double above = peak.y - 10 - kLineHeight;
            std::vector<Placement> places;
            for (int row = 0; row < 3; ++row) {
                const double y = above - row * kLineHeight;
                places.push_back({{peak.x, y}, "middle"});
                places.push_back({{peak.x + 10, y}, "start"});
                places.push_back({{peak.x - 10, y}, "end"});
            }
            PlaceLabel({"Fs = " + FieldText(reading_.resonance->fs, kFrequencyDecimals, mark_) + " Гц",
                        "Rmax = " + FieldText(reading_.resonance->rmax, kImpedanceDecimals, mark_) + " Ом"},
                       places, "label-fs", peak);
        }
        // The level names have few places; the F1 and F2 labels find theirs around them.
        if (reading_.bandwidth) PlaceLevelLabel("Rx", rxLevel, "label-rx");
        if (reading_.re) PlaceLevelLabel("Re", YMagnitude(*reading_.re), "label-re");
        if (showBand) {
            // Left of F1 and right of F2 the curve runs below Rx: the labels look outwards first.
            const std::string f1Text = "F1 = " + FieldText(reading_.bandwidth->f1, kFrequencyDecimals, mark_) + " Гц";
            const std::string f2Text = "F2 = " + FieldText(reading_.bandwidth->f2, kFrequencyDecimals, mark_) + " Гц";
            PlaceLabel({f1Text}, PlacesAround(f1Text, f1, true), "label-f1", f1);
            PlaceLabel({f2Text}, PlacesAround(f2Text, f2, false), "label-f2", f2);
        }
    }

    // A level's name by its line: at the left end, below it first (the curve seldom dips under a
    // level), then at the right end, then along the line.
    void PlaceLevelLabel(const char* name, double y, const char* className) {
        // With this baseline the box starts 5 units below the line, and with the other it ends 1
        // unit above it. Both therefore pass the test against their own level, which allows no
        // margin.
        const double below = y + 6 + 0.75 * kLabelFont;
        const double above = y - 6;
        std::vector<Placement> places = {{{frame_.left + 6, below}, "start"},
                                         {{frame_.left + 6, above}, "start"},
                                         {{frame_.right - 6, below}, "end"},
                                         {{frame_.right - 6, above}, "end"}};
        for (const double share : {0.25, 0.5, 0.75}) {
            const double x = frame_.left + share * frame_.width();
            places.push_back({{x, below}, "middle"});
            places.push_back({{x, above}, "middle"});
        }
        // No dot is passed, so a level's name never gets a leader line.
        PlaceLabel({name}, places, className);
    }

    std::string Title() const {
        return showPhase_ ? "Кривая импеданса: модуль |Z| и фаза в зависимости от частоты"
                          : "Кривая импеданса: модуль |Z| в зависимости от частоты";
    }

    // A text account of the drawing for those who can't see it. It uses only what the constructor
    // has set, so it can be written before anything is drawn, and its upper limit comes from the
    // same integers as the top tick.
    std::string Description() const {
        std::string text = "Модуль импеданса |Z| в омах (шкала слева, от 0 до " +
                           ScaledText(magnitudeAxis_.multiplier * static_cast<unsigned long long>(magnitudeAxis_.steps),
                                      magnitudeAxis_.power, mark_) +
                           " Ом)";
        if (showPhase_) {
            text += " и фаза в градусах (шкала справа, от \u2212" +
                    IntegerText(static_cast<unsigned long long>(phaseLimit_)) + " до +" +
                    IntegerText(static_cast<unsigned long long>(phaseLimit_)) + "°)";
        }
        text += " по частоте";
        if (!points_.empty() && Showable(points_.front().frequency) && Showable(points_.back().frequency)) {
            text += " от " + ShortText(points_.front().frequency, mark_) + " до " +
                    ShortText(points_.back().frequency, mark_) + " Гц";
        }
        // The number of points that passed the constructor's filter, not the smaller number that
        // may be left in the line after thinning.
        text += " на логарифмической шкале, " + IntegerText(points_.size()) + " " + PointsWord(points_.size()) + ".";
        if (reading_.resonance) {
            text += " Резонанс: Fs = " + FieldText(reading_.resonance->fs, kFrequencyDecimals, mark_) +
                    " Гц, Rmax = " + FieldText(reading_.resonance->rmax, kImpedanceDecimals, mark_) + " Ом.";
        }
        if (reading_.re) text += " Уровень Re = " + FieldText(*reading_.re, kImpedanceDecimals, mark_) + " Ом.";
        if (reading_.bandwidth) {
            text += " Уровень Rx = " + FieldText(reading_.bandwidth->rx, kImpedanceDecimals, mark_) +
                    " Ом, F1 = " + FieldText(reading_.bandwidth->f1, kFrequencyDecimals, mark_) +
                    " Гц, F2 = " + FieldText(reading_.bandwidth->f2, kFrequencyDecimals, mark_) + " Гц.";
        }
        return text;
    }

    // Already filtered by UsableReading, so the drawing methods test only whether a part is there
    // and don't check its values again.
    const CurveAnalysis reading_;
    // This and the id are copies, so the views handed to the constructor needn't outlive it. The
    // id is stored escaped and mustn't be passed through Escaped again.
    const std::string mark_;
    const std::string id_;
    std::vector<CurvePoint> points_;
    bool showPhase_ = false;
    Frame frame_{};
    // The common logarithms of the frequencies at the frame's left and right edges; X relies on
    // their being different.
    double logLow_ = 0;
    double logHigh_ = 1;
    LinearAxis magnitudeAxis_;
    int phaseLimit_ = 90;
    // This and the next three members are the obstacles for labels, in drawing coordinates. They
    // fill up while the layers are drawn, and a label placed before its obstacle is recorded would
    // ignore it.
    std::vector<Point> magnitudeLine_;
    std::vector<double> levels_;
    std::vector<std::vector<Point>> phaseLines_;
    std::vector<Box> taken_;
    std::string out_;
};

}  // namespace

// Builds a new writer for each call, so no state passes from one plot to the next. The id prefixes
// the ids inside the document and should differ between plots put in the same page, or their
// references would meet.
std::string CurvePlotSvg(const ImpedanceCurve& curve, const CurveAnalysis& reading, std::string_view mark,
                         std::string_view id) {
    return PlotWriter(curve, reading, mark, id).Document();
}

}  // namespace curve

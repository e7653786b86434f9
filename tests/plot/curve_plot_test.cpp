/*
 * Renders impedance curves with plot::CurvePlotSvg and checks the returned SVG as text:
 * well-formed XML, number formats, labels, axis ticks, and which parts of a reading are drawn. A
 * typical test builds a curve from the loudspeaker model, may alter some of its points, and passes
 * it with a reading and a decimal mark. It then cuts groups, attributes or point lists out of the
 * string. The helpers find these by exact spelling, so class names and the order of some
 * attributes are part of what the tests pin down.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "plot/curve_plot.h"
#include "tests/support/loudspeaker_model.h"

namespace {

using loudspeaker_model::Driver;

// A woofer of Re 6 Ω, Le 0.5 mH, Fs 45 Hz, Qms 5, its motional peak 23 Ω above Re (Qes = Qms·Re/Res).
constexpr Driver kWoofer{45, 5, 5.0 * 6 / 23, 6, 0.5e-3};

// The driver's curve on `count` frequencies from `low` to `high`, evenly spaced on a logarithmic axis;
// without phase as a file of two columns gives it.
curve::ImpedanceCurve ModelCurve(const Driver& driver, std::size_t count, double low, double high, bool withPhase) {
    curve::ImpedanceCurve result =
        loudspeaker_model::ModelCurve(driver, loudspeaker_model::LogSpacedGrid(low, high, count));
    // The phases are overwritten as well as the flag cleared, so code that ignored the flag would
    // meet NaN and not a plausible angle.
    if (!withPhase) {
        result.hasPhase = false;
        for (curve::CurvePoint& p : result.points) p.phase = std::numeric_limits<double>::quiet_NaN();
    }
    return result;
}

// Fixed values, not an analysis of the curve. Some carry more digits than the labels show, so that
// rounding can be checked: 45.0123 becomes 45,01 and 29.0304 becomes 29,030.
curve::CurveAnalysis FullReading() {
    return {curve::Resonance{45.0123, 29.0304}, 6.0, curve::Bandwidth{13.2, 38.123, 53.1}};
}

// Checks that the text is one well-formed XML element with a prolog: tags nest and close, attribute
// values are quoted and hold no '<', and every '&' starts an entity. Returns what is wrong, or "" when
// nothing is. Hand-written, as std::regex recurses per character and overflows on a long attribute.
std::string XmlFault(const std::string& xml) {
    static const std::regex entity("&(amp|lt|gt|quot|apos|#[0-9]+|#x[0-9a-fA-F]+);");
    auto entityAt = [&](std::size_t at) {
        const std::size_t end = xml.find(';', at);
        // The length limit is tested before the regex runs, so the regex never sees more than 12
        // characters, ampersand and semicolon included; for "&quot;" the distance is 5. A
        // semicolon far off in later text does not count as the end of this entity.
        return end != std::string::npos && end - at < 12 && std::regex_match(xml.substr(at, end - at + 1), entity);
    };
    auto isNameCharacter = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':';
    };
    // Gives an empty string when no letter stands at the position, which the callers report as a
    // malformed tag or attribute. The position may equal the text's length but not exceed it, or
    // substr would throw.
    auto nameAt = [&](std::size_t at) {
        std::size_t end = at;
        if (end < xml.size() && std::isalpha(static_cast<unsigned char>(xml[end]))) {
            while (end < xml.size() && isNameCharacter(xml[end])) ++end;
        }
        return xml.substr(at, end - at);
    };
    auto skipBlanks = [&](std::size_t at) {
        while (at < xml.size() && std::isspace(static_cast<unsigned char>(xml[at]))) ++at;
        return at;
    };
    // Names of the elements still open, innermost last. Together with rootSeen it tells where the
    // scan is: empty and not seen is before the root, empty and seen is after it.
    std::vector<std::string> open;
    bool rootSeen = false;
    std::size_t i = 0;
    while (i < xml.size()) {
        if (xml[i] == '&') {
            if (!entityAt(i)) return "a bare & at " + std::to_string(i);
            ++i;
        } else if (xml[i] != '<') {
            if (open.empty() && rootSeen && !std::isspace(static_cast<unsigned char>(xml[i]))) {
                return "text after the root element";
            }
            ++i;
        } else if (xml.compare(i, 2, "<?") == 0) {
            const std::size_t end = xml.find("?>", i);
            if (end == std::string::npos || i != 0) return "a misplaced processing instruction";
            i = end + 2;
        } else if (xml.compare(i, 2, "</") == 0) {
            const std::string name = nameAt(i + 2);
            const std::size_t end = skipBlanks(i + 2 + name.size());
            if (name.empty() || end >= xml.size() || xml[end] != '>')
                return "a malformed end tag at " + std::to_string(i);
            if (open.empty() || open.back() != name) return "</" + name + "> closes nothing open";
            open.pop_back();
            i = end + 1;
        } else {
            if (rootSeen && open.empty()) return "a second root element";
            const std::string name = nameAt(i + 1);
            if (name.empty()) return "a malformed tag at " + std::to_string(i);
            std::size_t at = i + 1 + name.size();
            // Each round reads one attribute or reaches the end of the start tag. A self-closing
            // element is not pushed, as no end tag will come to pop it.
            while (true) {
                const std::size_t next = skipBlanks(at);
                if (next >= xml.size()) return "<" + name + "> runs to the end";
                if (xml.compare(next, 2, "/>") == 0) {
                    at = next + 2;
                    break;
                }
                if (xml[next] == '>') {
                    open.push_back(name);
                    at = next + 1;
                    break;
                }
                // The end of the tag was ruled out above, so an attribute must follow, and no
                // blank was skipped before it: x="1"y="2" stops here.
                if (next == at) return "no blank before an attribute of <" + name + ">";
                const std::string attribute = nameAt(next);
                // Index of the opening quote. For x="5" starting at 10, the name has length 1, the
                // equals sign is at 11 and the quote at 12; comparing from quote - 1 checks both
                // characters at once.
                const std::size_t quote = next + attribute.size() + 1;
                if (attribute.empty() || xml.compare(quote - 1, 2, "=\"") != 0) {
                    return "a malformed attribute in <" + name + ">";
                }
                const std::size_t close = xml.find('"', quote + 1);
                if (close == std::string::npos) return "an unclosed attribute value in <" + name + ">";
                // A '>' inside a value is legal and passes, which is why the scan goes from quote
                // to quote and does not look for the first '>' of the tag.
                for (std::size_t c = quote + 1; c < close; ++c) {
                    if (xml[c] == '<') return "a '<' in the " + attribute + " of <" + name + ">";
                    if (xml[c] == '&' && !entityAt(c)) return "a bare & in the " + attribute + " of <" + name + ">";
                }
                at = close + 1;
            }
            // Set after the second-root check of this same pass, which the root itself would
            // otherwise fail.
            rootSeen = true;
            i = at;
        }
    }
    if (!rootSeen) return "no root element";
    if (!open.empty()) return "<" + open.back() + "> is never closed";
    return "";
}

// The content of the first element that opens with `openTag` up to its end tag.
std::string ElementContent(const std::string& svg, const std::string& openTag, const std::string& endTag) {
    // openTag is a prefix, so further attributes may follow it. The content stops at the first
    // endTag, so an element that holds another of the same name would be cut short; if no end tag
    // follows, the rest of the document is returned.
    const std::size_t start = svg.find(openTag);
    if (start == std::string::npos) return "";
    const std::size_t from = svg.find('>', start) + 1;
    return svg.substr(from, svg.find(endTag, from) - from);
}

// The class has to be the group's first attribute. The closing quote in the pattern keeps
// "label-f" from matching "label-fs". An absent group gives an empty string, in which HasText
// finds nothing.
std::string Group(const std::string& svg, const std::string& className) {
    return ElementContent(svg, "<g class=\"" + className + "\"", "</g>");
}

// The texts of all <text> elements, in document order.
std::vector<std::string> Texts(const std::string& svg) {
    static const std::regex text("<text[^>]*>([^<]*)</text>");
    std::vector<std::string> texts;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it) {
        texts.push_back((*it)[1]);
    }
    return texts;
}

// Compares whole texts, so a tick "1" is not found in "10" or "100".
bool HasText(const std::string& svg, const std::string& wanted) {
    for (const std::string& t : Texts(svg)) {
        if (t == wanted) return true;
    }
    return false;
}

double NumberAttribute(const std::string& element, const std::string& name) {
    std::smatch match;
    // The leading blank keeps "y" from matching the end of "cy". A missing attribute gives NaN,
    // and as ordering comparisons with NaN are false, a check that uses it fails.
    if (!std::regex_search(element, match, std::regex(" " + name + "=\"([-0-9.]+)\""))) return std::nan("");
    return std::stod(match[1]);
}

// The value of the first `name` attribute after `from`, found without std::regex, whose recursion
// overflows the stack on a long list of points.
std::string AttributeValue(const std::string& svg, std::size_t from, const std::string& name) {
    const std::size_t start = svg.find(" " + name + "=\"", from);
    if (start == std::string::npos) return "";
    // Three characters more than the name: the blank, the equals sign and the opening quote. For
    // "points" the value starts 9 after the match.
    const std::size_t begin = start + name.size() + 3;
    return svg.substr(begin, svg.find('"', begin) - begin);
}

// The "x,y" pairs of a points list.
std::vector<std::string> PointPairs(const std::string& list) {
    std::vector<std::string> pairs;
    // Stepping past the blank means that a trailing one adds no pair, while two in a row yield an
    // empty pair, which the format check on polylines rejects.
    for (std::size_t from = 0; from < list.size();) {
        std::size_t to = list.find(' ', from);
        if (to == std::string::npos) to = list.size();
        pairs.push_back(list.substr(from, to - from));
        from = to + 1;
    }
    return pairs;
}

// Reads the first element of that class, in which "points" must come after "class". A line broken
// by a gap has several such elements, and the later ones are not read.
std::vector<double> PolylineYs(const std::string& svg, const std::string& className) {
    std::vector<double> ys;
    const std::size_t at = svg.find("class=\"" + className + "\"");
    if (at == std::string::npos) return ys;
    for (const std::string& pair : PointPairs(AttributeValue(svg, at, "points"))) {
        ys.push_back(std::stod(pair.substr(pair.find(',') + 1)));
    }
    return ys;
}

std::size_t Count(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

struct DocumentCase {
    const char* behaviour;
    curve::ImpedanceCurve curve;
    curve::CurveAnalysis reading;
    std::string mark;
};

std::vector<DocumentCase> DocumentCases() {
    const Driver driver = kWoofer;
    curve::ImpedanceCurve gappedPhase = ModelCurve(driver, 400, 10, 20000, true);
    gappedPhase.points[200].phase = std::numeric_limits<double>::quiet_NaN();
    curve::ImpedanceCurve hugeValues = ModelCurve(driver, 50, 1e-3, 1e9, false);
    // The woofer's inductance alone gives about 3.1e6 Ω at 1e9 Hz, so the largest value is near
    // 3e206: still finite, but its square is not.
    for (curve::CurvePoint& p : hugeValues.points) p.magnitude *= 1e200;
    curve::ImpedanceCurve tinyValues = ModelCurve(driver, 50, 44.9, 45.1, false);
    // About 29e-200 at the peak: still a normal double, though the product of two such values
    // underflows to zero.
    for (curve::CurvePoint& p : tinyValues.points) p.magnitude *= 1e-200;
    // Frequency and magnitude both run from the smallest subnormal to the largest finite double,
    // so the quotient of the two ends overflows to infinity.
    const curve::ImpedanceCurve extremes = {{{5e-324, 5e-324, -1e300},
                                             {1e-300, 1e308, 1e300},
                                             {1.0, 1.7976931348623157e308, 0},
                                             {1.7976931348623157e308, 1.0, 90}},
                                            true};
    // Some of the marks would end a tag, an attribute or a text element if written raw. The last
    // case sends NaN, infinity and negative values through the reading, with an ordinary curve.
    return {
        {"full reading with phase, comma", ModelCurve(driver, 2000, 10, 20000, true), FullReading(), ","},
        {"nothing read, no phase", ModelCurve(driver, 2000, 10, 20000, false), {}, "."},
        {"mark <", ModelCurve(driver, 300, 20, 2000, true), FullReading(), "<"},
        {"mark &", ModelCurve(driver, 300, 20, 2000, true), FullReading(), "&"},
        {"mark of quotes and tags", ModelCurve(driver, 300, 20, 2000, true), FullReading(), "\"'></text>"},
        {"two-byte mark", ModelCurve(driver, 300, 20, 2000, true), FullReading(), "\xD9\xAB"},
        {"phase gap", gappedPhase, FullReading(), ","},
        {"a single point", ModelCurve(driver, 1, 45, 45, true), FullReading(), ","},
        {"no points", {}, FullReading(), ","},
        {"huge frequency and magnitude ranges", hugeValues, FullReading(), ","},
        {"a narrow range of tiny magnitudes", tinyValues, FullReading(), ","},
        {"the extremes of a double", extremes, FullReading(), ","},
        {"reading values that cannot be shown",
         ModelCurve(driver, 300, 10, 20000, false),
         {curve::Resonance{std::nan(""), INFINITY}, -1.0, curve::Bandwidth{1e300, -5, std::nan("")}},
         ","},
    };
}

TEST(CurvePlotSvg, EveryDocumentIsWellFormedAndItsNumbersAreFiniteWithAPeriod) {
    // Every numeric attribute: an optional sign, digits, at most one decimal after a period.
    static const std::regex number("^-?[0-9]+(\\.[0-9])?$");
    static const std::regex attribute(" (x|y|x1|y1|x2|y2|cx|cy|width|height|stroke-width|font-size)=\"([^\"]*)\"");
    static const std::regex pair("^-?[0-9]+(\\.[0-9])?,-?[0-9]+(\\.[0-9])?$");
    for (const DocumentCase& c : DocumentCases()) {
        SCOPED_TRACE(c.behaviour);
        const std::string svg = plot::CurvePlotSvg(c.curve, c.reading, c.mark);
        EXPECT_EQ(XmlFault(svg), "");
        for (auto it = std::sregex_iterator(svg.begin(), svg.end(), attribute); it != std::sregex_iterator(); ++it) {
            const std::string value = (*it)[2];
            if (value == "100%") continue;
            EXPECT_TRUE(std::regex_match(value, number)) << (*it)[0];
        }
        // A document without a polyline passes, as it must for a curve with no points. A polyline
        // that is written needs two points, since a single one draws no line.
        for (std::size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) {
            const std::vector<std::string> pairs = PointPairs(AttributeValue(svg, at, "points"));
            EXPECT_GE(pairs.size(), 2u);
            for (const std::string& p : pairs) EXPECT_TRUE(std::regex_match(p, pair)) << p;
        }
    }
}

TEST(CurvePlotSvg, ScalesToItsContainerAndNamesItsTitleAndDescriptionForScreenReaders) {
    const std::string svg = plot::CurvePlotSvg(ModelCurve(kWoofer, 500, 10, 20000, true), FullReading(), ",");
    const std::string root = svg.substr(svg.find("<svg"), svg.find('>', svg.find("<svg")) - svg.find("<svg"));
    EXPECT_NE(root.find(" viewBox=\"0 0 "), std::string::npos);
    EXPECT_NE(root.find(" width=\"100%\""), std::string::npos);
    EXPECT_EQ(root.find(" height="), std::string::npos);
    EXPECT_NE(root.find(" role=\"img\""), std::string::npos);
    std::smatch ids;
    // Fatal on failure, because the two captured ids are used next: the first has to be the
    // title's and the second the description's.
    ASSERT_TRUE(std::regex_search(root, ids, std::regex(" aria-labelledby=\"([^ \"]+) ([^ \"]+)\"")));
    EXPECT_NE(svg.find("<title id=\"" + ids[1].str() + "\">"), std::string::npos);
    EXPECT_NE(svg.find("<desc id=\"" + ids[2].str() + "\">"), std::string::npos);
    EXPECT_NE(ElementContent(svg, "<title", "</title>").find("Кривая импеданса"), std::string::npos);
}

TEST(CurvePlotSvg, DescriptionAndLabelsGiveTheFoundValuesInTheUsersMark) {
    const std::string svg = plot::CurvePlotSvg(ModelCurve(kWoofer, 500, 10, 20000, true), FullReading(), ",");
    const std::string desc = ElementContent(svg, "<desc", "</desc>");
    // Frequencies are rounded to two decimals and resistances to three, with trailing zeros kept:
    // 53.1 becomes 53,10 and 6.0 becomes 6,000. The ends of the curve's range come without
    // decimals.
    for (const char* value : {"Fs = 45,01 Гц", "Rmax = 29,030 Ом", "Re = 6,000 Ом", "Rx = 13,200 Ом", "F1 = 38,12 Гц",
                              "F2 = 53,10 Гц", "от 10 до 20000 Гц", "500 точек"}) {
        EXPECT_NE(desc.find(value), std::string::npos) << value << " in " << desc;
    }
    EXPECT_TRUE(HasText(Group(svg, "label-fs"), "Fs = 45,01 Гц"));
    EXPECT_TRUE(HasText(Group(svg, "label-fs"), "Rmax = 29,030 Ом"));
    EXPECT_TRUE(HasText(Group(svg, "label-f1"), "F1 = 38,12 Гц"));
    EXPECT_TRUE(HasText(Group(svg, "label-f2"), "F2 = 53,10 Гц"));
    EXPECT_TRUE(HasText(Group(svg, "label-re"), "Re"));
    EXPECT_TRUE(HasText(Group(svg, "label-rx"), "Rx"));
    for (const char* title : {"Частота, Гц", "|Z|, Ом", "Фаза, °"}) EXPECT_TRUE(HasText(svg, title)) << title;
    // Tick labels with decimals take the mark as well: a driver whose |Z| peaks at 1 Ω.
    const curve::ImpedanceCurve small = ModelCurve(Driver{45, 5, 1.25, 0.2, 0}, 300, 10, 20000, false);
    // Here Re is 0.2 Ω and the motional part is Qms·Re/Qes = 5·0.2/1.25 = 0.8 Ω, which together
    // make the 1 Ω peak, so the axis needs steps below one.
    const std::string smallSvg = plot::CurvePlotSvg(small, {}, ",");
    EXPECT_TRUE(HasText(Group(smallSvg, "magnitude-ticks"), "0,5")) << smallSvg;
    EXPECT_FALSE(HasText(Group(smallSvg, "magnitude-ticks"), "0.5"));
}

TEST(CurvePlotSvg, MarkThatIsMarkupIsEscapedEverywhere) {
    const curve::ImpedanceCurve curve = ModelCurve(kWoofer, 300, 10, 20000, false);
    const std::string lessThan = plot::CurvePlotSvg(curve, FullReading(), "<");
    EXPECT_NE(lessThan.find("Fs = 45&lt;01 Гц"), std::string::npos);
    EXPECT_EQ(lessThan.find("45<01"), std::string::npos);
    const std::string ampersand = plot::CurvePlotSvg(curve, FullReading(), "&");
    EXPECT_NE(ampersand.find("F1 = 38&amp;12 Гц"), std::string::npos);
    EXPECT_EQ(ampersand.find("38&12"), std::string::npos);
}

// Labels that must and must not appear for a curve from low to high; a label in neither list is
// not judged.
struct TickCase {
    double low, high;
    std::vector<std::string> labelled;
    std::vector<std::string> unlabelled;
};

TEST(CurvePlotSvg, FrequencyAxisLabelsTheDecadesOfItsRangeAndMoreTicksWhenNarrow) {
    // The decades spanned are log10(high / low). From 20 to 2000 that is exactly 2, so 20 itself
    // stays unlabelled, while 15 to 800 is about 1.73 and gains the extra labels.
    const TickCase cases[] = {
        {10, 20000, {"10", "100", "1000", "10000"}, {"20", "50", "1", "100000"}},
        {20, 2000, {"100", "1000"}, {"10", "10000", "20"}},
        {1, 100, {"1", "10", "100"}, {"1000", "0,1"}},
        {0.05, 2, {"0,1", "1"}, {"0,01", "10"}},
        // Less than two decades: 2 and 5 are labelled too.
        {15, 800, {"100", "20", "50", "200", "500"}, {"10", "1000"}},
        // Less than one decade and no decade inside.
        {22, 90, {"30", "50"}, {"10", "100"}},
        // No round tick inside: the ends are written.
        {41.5, 44, {"41,5", "44"}, {"40", "50"}},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.low) + ".." + std::to_string(c.high));
        const std::string svg = plot::CurvePlotSvg(ModelCurve(kWoofer, 200, c.low, c.high, false), {}, ",");
        // Limited to this group, because a |Z| tick could show the same text, such as 10 or 20.
        const std::string ticks = Group(svg, "frequency-ticks");
        for (const std::string& label : c.labelled) EXPECT_TRUE(HasText(ticks, label)) << label;
        for (const std::string& label : c.unlabelled) EXPECT_FALSE(HasText(ticks, label)) << label;
    }
}

TEST(CurvePlotSvg, PhaseIsDrawnOnlyForACurveThatHasIt) {
    const std::string with = plot::CurvePlotSvg(ModelCurve(kWoofer, 300, 10, 20000, true), {}, ",");
    EXPECT_EQ(Count(with, "class=\"phase\""), 1u);
    EXPECT_TRUE(HasText(with, "Фаза, °"));
    // The sign is U+2212, the minus sign, and not the ASCII hyphen.
    EXPECT_TRUE(HasText(Group(with, "phase-ticks"), "\u221290"));
    EXPECT_TRUE(HasText(Group(with, "phase-ticks"), "+90"));
    EXPECT_NE(ElementContent(with, "<desc", "</desc>").find("фаза"), std::string::npos);
    EXPECT_NE(ElementContent(with, "<title", "</title>").find("фаза"), std::string::npos);

    const std::string without = plot::CurvePlotSvg(ModelCurve(kWoofer, 300, 10, 20000, false), {}, ",");
    EXPECT_EQ(Count(without, "class=\"phase\""), 0u);
    EXPECT_FALSE(HasText(without, "Фаза, °"));
    EXPECT_EQ(Count(without, "phase-ticks"), 0u);
    EXPECT_EQ(ElementContent(without, "<desc", "</desc>").find("фаза"), std::string::npos);

    // Phase values in a curve that says it has none are not drawn.
    curve::ImpedanceCurve unflagged = ModelCurve(kWoofer, 300, 10, 20000, true);
    unflagged.hasPhase = false;
    EXPECT_EQ(Count(plot::CurvePlotSvg(unflagged, {}, ","), "class=\"phase\""), 0u);

    // A point without a phase splits the phase line in two rather than bridging it.
    curve::ImpedanceCurve gapped = ModelCurve(kWoofer, 300, 10, 20000, true);
    gapped.points[150].phase = std::numeric_limits<double>::quiet_NaN();
    EXPECT_EQ(Count(plot::CurvePlotSvg(gapped, {}, ","), "class=\"phase\""), 2u);

    // A phase beyond ±90° widens the axis to ±180°.
    curve::ImpedanceCurve wide = ModelCurve(kWoofer, 300, 10, 20000, true);
    wide.points[10].phase = -135;
    const std::string wideSvg = plot::CurvePlotSvg(wide, {}, ",");
    EXPECT_TRUE(HasText(Group(wideSvg, "phase-ticks"), "\u2212180"));
    EXPECT_TRUE(HasText(Group(wideSvg, "phase-ticks"), "+180"));
}

// Parts in "drawn" must occur exactly once and those in "absent" not at all; a part in neither
// list is not checked.
struct PartsCase {
    const char* behaviour;
    curve::CurveAnalysis reading;
    std::vector<std::string> drawn;
    std::vector<std::string> absent;
};

TEST(CurvePlotSvg, DrawsOnlyThePartsOfTheReadingThatAreThere) {
    const curve::Resonance resonance{45.0123, 29.0304};
    const curve::Bandwidth bandwidth{13.2, 38.123, 53.1};
    const std::vector<std::string> all = {"mark-fs",  "label-fs",   "level-re", "label-re", "level-rx",
                                          "label-rx", "mark-f1-f2", "label-f1", "label-f2"};
    // In the last case F1 = 5 Hz lies below the curve's 10 Hz. F2 = 53.1 Hz is inside, yet both
    // marks are dropped together, while the Rx level, a resistance, stays.
    const PartsCase cases[] = {
        {"nothing", {}, {}, all},
        {"resonance only", {resonance, {}, {}}, {"mark-fs", "label-fs"}, {"level-re", "level-rx", "label-f1"}},
        {"Re only", {{}, 6.0, {}}, {"level-re", "label-re"}, {"mark-fs", "level-rx", "label-f1", "label-f2"}},
        {"bandwidth only",
         {{}, {}, bandwidth},
         {"level-rx", "label-rx", "mark-f1-f2", "label-f1", "label-f2"},
         {"mark-fs", "level-re"}},
        {"everything", FullReading(), all, {}},
        {"F1 and F2 outside the curve's range",
         {resonance, 6.0, curve::Bandwidth{13.2, 5, 53.1}},
         {"level-rx", "label-rx", "mark-fs"},
         {"mark-f1-f2", "label-f1", "label-f2"}},
    };
    for (const PartsCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        const std::string svg = plot::CurvePlotSvg(ModelCurve(kWoofer, 300, 10, 20000, false), c.reading, ",");
        for (const std::string& part : c.drawn) EXPECT_EQ(Count(svg, "class=\"" + part + "\""), 1u) << part;
        for (const std::string& part : c.absent) EXPECT_EQ(Count(svg, "class=\"" + part + "\""), 0u) << part;
        const std::string desc = ElementContent(svg, "<desc", "</desc>");
        // The description follows the reading and not the drawing, so F1 is still named in the
        // case where its mark is left out.
        EXPECT_EQ(desc.find("Fs =") != std::string::npos, c.reading.resonance.has_value());
        EXPECT_EQ(desc.find("Re =") != std::string::npos, c.reading.re.has_value());
        EXPECT_EQ(desc.find("F1 =") != std::string::npos, c.reading.bandwidth.has_value());
    }
}

// The estimated box of a one-line label (generous: every glyph as wide as 0.5 em of the document's font).
struct LabelBox {
    double x0, x1, baseline;
};

LabelBox BoxOf(const std::string& group, double fontSize) {
    const double x = NumberAttribute(group, "x");
    const double y = NumberAttribute(group, "y");
    const std::string text = Texts(group).at(0);
    double glyphs = 0;
    // Counts characters and not bytes: UTF-8 continuation bytes have the form 10xxxxxx and are
    // passed over. "F2 = 53,10 Гц" has 15 bytes but 13 characters, so its width is 6.5 font sizes.
    for (const char c : text) glyphs += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    const double width = glyphs * 0.5 * fontSize;
    // The anchor decides which part of the text x refers to: its right end, its middle or, by
    // default, its left end.
    if (group.find("text-anchor=\"end\"") != std::string::npos) return {x - width, x, y};
    if (group.find("text-anchor=\"middle\"") != std::string::npos) return {x - width / 2, x + width / 2, y};
    return {x, x + width, y};
}

TEST(CurvePlotSvg, LabelsOfCloseF1AndF2StayApartAndTheFsLabelStandsAboveThePeak) {
    // In turn an ordinary band, two bands that put F1 and F2 almost on top of each other, and one
    // that comes close to both ends of the 10 to 20000 Hz axis.
    const double bands[][2] = {{38.1, 53.1}, {44.0, 46.0}, {44.9, 45.1}, {11, 19000}};
    for (const auto& band : bands) {
        SCOPED_TRACE(std::to_string(band[0]) + " " + std::to_string(band[1]));
        const curve::CurveAnalysis reading{curve::Resonance{45, 29}, 6.0, curve::Bandwidth{13.2, band[0], band[1]}};
        const std::string svg = plot::CurvePlotSvg(ModelCurve(kWoofer, 500, 10, 20000, true), reading, ",");
        const double fontSize = NumberAttribute(svg.substr(svg.find("<svg")), "font-size");
        ASSERT_GT(fontSize, 0);
        const LabelBox f1 = BoxOf(Group(svg, "label-f1"), fontSize);
        const LabelBox f2 = BoxOf(Group(svg, "label-f2"), fontSize);
        // Either one label ends before the other begins, in whichever order, or their baselines
        // are at least one font size apart.
        const bool apartSideways = f1.x1 <= f2.x0 || f2.x1 <= f1.x0;
        const bool apartUpDown = std::fabs(f1.baseline - f2.baseline) >= fontSize;
        EXPECT_TRUE(apartSideways || apartUpDown) << svg;

        const std::string peak = Group(svg, "mark-fs");
        const std::string fsLabel = Group(svg, "label-fs");
        // Both lines of the label end above the dot.
        EXPECT_LT(NumberAttribute(fsLabel.substr(fsLabel.rfind("<text")), "y"), NumberAttribute(peak, "cy"));
    }
}

TEST(CurvePlotSvg, HundredThousandPointsMakeASmallDocumentThatKeepsANarrowPeak) {
    Driver noInductance = kWoofer;
    // With the woofer's 0.5 mH, the inductance alone would give 2π·20000·0.0005 ≈ 63 Ω at 20 kHz
    // and top the 60 Ω spike set below. Without it the curve stays within 6 + 23 = 29 Ω.
    noInductance.le = 0;
    curve::ImpedanceCurve curve = ModelCurve(noInductance, 100000, 10, 20000, true);
    // A peak one point wide, far above the rest: thinning must not lose it.
    const std::size_t spike = 61234;
    curve.points[spike].magnitude = 60;
    const curve::CurveAnalysis reading{curve::Resonance{curve.points[spike].frequency, 60}, 6.0, {}};
    const std::string svg = plot::CurvePlotSvg(curve, reading, ",");
    ASSERT_LT(svg.size(), 100000u);
    const std::vector<double> ys = PolylineYs(svg, "magnitude");
    ASSERT_FALSE(ys.empty());
    double top = ys.front();
    for (const double y : ys) top = std::min(top, y);
    // The smallest y is the highest point of the line. An exact match can be asked for because
    // both numbers are read back from the decimals printed in one document.
    EXPECT_DOUBLE_EQ(top, NumberAttribute(Group(svg, "mark-fs"), "cy"));
    EXPECT_FALSE(PolylineYs(svg, "phase").empty());
}

}  // namespace

namespace {

// A fitted model's |Z| is one dashed line over the measured one, named in the legend and the
// description; without one neither appears, and a model far above the curve still fits the axis.
TEST(CurvePlotSvg, FittedModelIsDashedAndNamedOnlyWhenGiven) {
    const curve::ImpedanceCurve measured = ModelCurve(kWoofer, 300, 10, 20000, true);
    // Points of the measured grid between 11 and 450 Hz, raised by 2 %. The first one kept is at
    // about 11.07 Hz, which agrees with the "от 11" searched for in the description.
    std::vector<curve::CurvePoint> fitted;
    for (const curve::CurvePoint& p : measured.points)
        if (p.frequency > 11 && p.frequency < 450) fitted.push_back({p.frequency, p.magnitude * 1.02, std::nan(""), 0});
    const std::string without = plot::CurvePlotSvg(measured, FullReading(), ",");
    EXPECT_EQ(Count(without, "class=\"fitted\""), 0u);
    EXPECT_EQ(Count(without, "class=\"legend\""), 0u);

    const std::string with = plot::CurvePlotSvg(measured, FullReading(), ",", "p", fitted);
    EXPECT_EQ(XmlFault(with), "");
    EXPECT_EQ(Count(with, "class=\"fitted\""), 1u);
    EXPECT_NE(with.find("class=\"fitted\" fill=\"none\" stroke=\"#222222\" stroke-width=\"1.8\" stroke-dasharray"),
              std::string::npos);
    EXPECT_EQ(Count(with, "class=\"legend\""), 1u);
    EXPECT_NE(ElementContent(with, "<desc", "</desc>").find("Пунктиром: |Z| модели, подобранной по кривой от 11"),
              std::string::npos);

    // A model peak four times the measured one raises the |Z| axis to hold it.
    for (curve::CurvePoint& p : fitted) p.magnitude *= 4;
    // The model's peak is now about 29·1.02·4 ≈ 118 Ω. Nothing but the fitted magnitudes differs
    // between the two calls, so a change in the description comes from them.
    const std::string higher = plot::CurvePlotSvg(measured, FullReading(), ",", "p", fitted);
    EXPECT_NE(ElementContent(higher, "<desc", "</desc>"), ElementContent(with, "<desc", "</desc>"));
}

}  // namespace

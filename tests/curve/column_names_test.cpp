/*
 * Checks how curve::ColumnsNamed turns a header line, with the separator and the field count of
 * the data below it, into the places and units of frequency, impedance and phase. NameCases lists
 * headers with the layout expected of each, or none where the header is to be refused. One
 * parameterised test runs them all and compares the layout field by field.
 */
#include "curve/column_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using curve::ColumnLayout;
using curve::FieldSeparator;
using curve::kNoColumn;

// The layout expected, in the fields of ColumnLayout. The defaults mean magnitude and phase, hertz
// and degrees, so a case states only what differs.
struct Columns {
    std::size_t frequency;
    std::size_t magnitude;  // or the real part
    std::size_t phase;      // or the imaginary part
    bool complex = false;
    // The power of ten that leads to hertz: 3 for kHz, 6 for MHz.
    int frequencyScale = 0;
    bool radians = false;
};

// The first three fields in their usual order: expected of headers that name them so, and also of
// titles and unknown languages.
const Columns kInPlace{0, 1, 2};

// Separator and dataFields describe the data, not the header, which may be split in another way:
// SpacedHeaderOverCommaData has blanks above comma data.
struct NameCase {
    const char* name;
    std::string header;
    FieldSeparator separator;
    // Lets a column without a name be found: "Freq Z" over three fields leaves the third for the
    // phase, as PhaseUnnamedKeepsItsPlace expects.
    std::size_t dataFields;
    std::optional<Columns> columns;  // none: refused
};

std::vector<NameCase> NameCases() {
    using enum FieldSeparator;
    // Places count data fields from 0, so "X;R;F" gives frequency 2, real part 1 and imaginary
    // part 0. Units that are words of their own take no place: "Frequency Hz Impedance Ohm Phase
    // rad" is six words over three fields.
    return {
        // Real and imaginary parts, and which pair wins where both are named.
        {"ReImWithUnits", "Freq(Hz) Re(Ohm) Im(Ohm)", Spaces, 3, Columns{0, 1, 2, true}},
        {"RsXsWithSpacedUnits", "Frequency (Hz),Rs (Ohm),Xs (Ohm)", Commas, 3, Columns{0, 1, 2, true}},
        {"ReIsTheRealPartNotTheResistance", "Freq Re Im", Spaces, 3, Columns{0, 1, 2, true}},
        {"MagnitudeAndPhaseBeforeThePair", "Frequency,Real,Imag,Magnitude,Phase", Commas, 5, Columns{0, 3, 4}},
        {"PairBeforeMagnitudeWithoutPhase", "Frequency,Real,Imag,Magnitude", Commas, 4, Columns{0, 1, 2, true}},
        {"PairInAnyOrder", "X;R;F", Semicolons, 3, Columns{2, 1, 0, true}},
        // Units of the frequency and the phase, by the column's own name.
        {"KilohertzInBrackets", "Freq[kHz] Z Phase", Spaces, 3, Columns{0, 1, 2, false, 3}},
        {"KilohertzSpacedFromItsName", "Frequency (kHz) Impedance (Ohm) Phase (deg)", Spaces, 3,
         Columns{0, 1, 2, false, 3}},
        {"MegahertzAndRadiansAfterSlashes", "F/MHz;|Z|/Ohm;Phase/rad", Semicolons, 3, Columns{0, 1, 2, false, 6, true}},
        {"UnitsAsWordsOfTheirOwn", "Frequency Hz Impedance Ohm Phase rad", Spaces, 3, Columns{0, 1, 2, false, 0, true}},
        {"UnitsAlone", "Hz Ohm Deg", Spaces, 3, kInPlace},
        {"KilohertzAlone", "kHz Ohm Deg", Spaces, 3, Columns{0, 1, 2, false, 3}},
        {"PhaseInRadiansByName", "Freq\tZ_abs\tZ_rad", Tabs, 3, Columns{0, 1, 2, false, 0, true}},
        {"PhaseInRadiansByUnit", "FREQ Z PHASE(RADIANS)", Spaces, 3, Columns{0, 1, 2, false, 0, true}},
        {"PhaseInDegreesSign", "Frequency [Hz]; Z [Ohm]; Phase [\xC2\xB0]", Semicolons, 3, kInPlace},
        {"RadiansOfAnotherColumnLeaveThePhaseInDegrees", "Freq(rad) Z Phase", Spaces, 3, kInPlace},
        // Names of two words, and headers split otherwise than their data.
        {"ImpedanceMagnitudeAndPhase", "Frequency (Hz),Impedance Magnitude (Ohm),Impedance Phase (rad)", Commas, 3,
         Columns{0, 1, 2, false, 0, true}},
        {"ImpedancePhaseSpaced", "Frequency Impedance Magnitude Impedance Phase", Spaces, 3, kInPlace},
        {"SpacedHeaderOverCommaData", "Freq(Hz) Phase(deg) Impedance(ohm)", Commas, 3, Columns{0, 2, 1}},
        {"TabbedHeaderOverSpacedData", "Frequency Hz\tPhase deg\t|Z| Ohm", Spaces, 3, Columns{0, 2, 1}},
        // Columns in another order, further columns, and columns left unnamed.
        {"AnyOrder", "Phase;Freq;Z", Semicolons, 3, Columns{1, 2, 0}},
        {"FurtherColumns", "Index Freq Coherence Mag Angle", Spaces, 5, Columns{1, 3, 4}},
        {"PhaseUnnamedKeepsItsPlace", "Freq Z", Spaces, 3, kInPlace},
        {"AnotherNameInThePhasesPlaceIsNoPhase", "Freq Z Coherence", Spaces, 3, Columns{0, 1, kNoColumn}},
        {"NamesNotKnownBesideAKnownPhase", "Frequenz Impedanz Phase(rad)", Spaces, 3, Columns{0, 1, 2, false, 0, true}},
        // Titles and names in a language not known leave the columns in place.
        {"Title", "Woofer measurement, 2024", Spaces, 3, kInPlace},
        {"TitleStartingWithAName", "Impedance of the woofer", Spaces, 3, kInPlace},
        {"Cyrillic", "Частота Модуль Фаза", Spaces, 3, kInPlace},
        // A frequency named without anything to read |Z| from.
        {"FrequencyAndCoherence", "Freq Coherence", Spaces, 2, std::nullopt},
        {"FrequencyAndPhase", "Frequency;Phase", Semicolons, 2, std::nullopt},
        {"RealPartWithoutImaginary", "Freq Re", Spaces, 2, std::nullopt},
    };
}

class ColumnNamesTest : public testing::TestWithParam<NameCase> {};

TEST_P(ColumnNamesTest, FindsTheColumnsTheHeaderNames) {
    const NameCase& c = GetParam();
    const std::optional<ColumnLayout> layout = curve::ColumnsNamed(c.header, c.separator, c.dataFields);
    // Must stop the test when only one of the two is there, as the lines below read both; a header
    // refused as expected ends at the next line.
    ASSERT_EQ(layout.has_value(), c.columns.has_value());
    if (!layout) return;
    EXPECT_EQ(layout->frequency, c.columns->frequency);
    EXPECT_EQ(layout->magnitude, c.columns->magnitude);
    EXPECT_EQ(layout->phase, c.columns->phase);
    EXPECT_EQ(layout->complex, c.columns->complex);
    EXPECT_EQ(layout->frequencyScale, c.columns->frequencyScale);
    EXPECT_EQ(layout->radians, c.columns->radians);
}

// The case names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Headers, ColumnNamesTest, testing::ValuesIn(NameCases()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

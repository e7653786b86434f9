/*
 * Feeds curve::ReadImpedanceFile whole files as byte strings and checks the points it returns or
 * the CurveError it throws. One table holds the same few measurements in many notations, encodings
 * and column orders, and each must read back to the same points in hertz, ohms and degrees. A
 * second table holds files that must be refused, with the line at fault and a part of the message.
 * Separate tests cover exact number reading, a round trip through files written from a loudspeaker
 * model, and a file of the largest size allowed.
 */
#include "curve/impedance_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <type_traits>
#include <vector>

#include "curve/resonance.h"
#include "tests/support/loudspeaker_model.h"

namespace {

using curve::CurveError;
using curve::ReadImpedanceFile;

// An expected point, always in Hz, ohms and degrees, whatever units the row's file uses.
struct Point {
    double frequency;
    double magnitude;
    double phase;  // NaN: no phase column
};

// The name becomes part of the test's name in GoogleTest, so it must be unique in its table and
// hold no blanks or punctuation.
struct ShapeCase {
    const char* name;
    std::string bytes;
    std::vector<Point> points;
};

// NaN equals nothing, itself included, so phases marked with it have to be tested with isnan and
// not compared.
const double kNoPhase = std::nan("");

// The text's code units (ASCII bytes or UTF-16 units) in UTF-16, after a byte-order mark or not.
template <typename Text>
std::string Utf16(const Text& text, bool bigEndian, bool marked = true) {
    // The mark is U+FEFF in the text's own byte order: FE FF for big-endian, FF FE for
    // little-endian. Without it the reader has only the pattern of zero bytes and line ends to go
    // by.
    std::string out = !marked ? "" : bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const auto c : text) {
        // Going through the unsigned type of the same width first stops sign extension: where char
        // is signed, the byte E9 would otherwise become FFE9 instead of 00E9.
        const auto unit = static_cast<std::uint16_t>(static_cast<std::make_unsigned_t<decltype(c)>>(c));
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        // For the Cyrillic letter U+0427, high is 04 and low is 27, so big-endian text gets 04 27
        // and little-endian text 27 04.
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

// Most rows share one of a few expected lists, so a row differs from its neighbours in notation
// alone. To add a notation, write the same measurements in it and reuse the list; a new list is
// needed only where the values themselves differ.
std::vector<ShapeCase> ShapeCases() {
    // The fractions in 45.01, 29.03 and 12.5 make a misread decimal comma change the result, and
    // -40 makes a lost sign show.
    const std::vector<Point> three = {{20, 6.5, 10}, {45.01, 29.03, 12.5}, {100, 8.25, -40}};
    const std::string plain = "20 6.5 10\n45.01 29.03 12.5\n100 8.25 -40\n";
    // Two counts the columns, not the points: these are the same three points without a phase.
    const std::vector<Point> two = {{20, 6.5, kNoPhase}, {45.01, 29.03, kNoPhase}, {100, 8.25, kNoPhase}};
    // Z = 6 + 8j, 29.03, 6 - 8j as real and imaginary parts.
    const double angle = 53.130102354155978;  // atan(8/6) in degrees
    // The modulus of 6 + 8j is sqrt(36 + 64) = 10, and 6 - 8j differs from it only in the sign of
    // its phase. With an imaginary part of 0 the middle point keeps 29.03 as its magnitude and has
    // phase 0.
    const std::vector<Point> fromParts = {{20, 10, angle}, {45.01, 29.03, 0}, {100, 10, -angle}};
    const std::string parts = "20 6 8\n45.01 29.03 0\n100 6 -8\n";
    // Phases headed as radians must come back in degrees: 0.5 becomes about 28.65. The word in a
    // comment, above a degrees header or after the data began, must not switch the unit.
    const double degree = 180 / std::numbers::pi;
    // A comma is a decimal mark beside semicolons or tabs (20;6,5;10) but a separator beside
    // decimal points (20,6.5,10). Names in the header outrank position: a third column called
    // Coherence is no phase, so that row expects the list without one. Units in the header scale
    // the frequency, so 0.04501 kHz and 4.501e-5 MHz both give 45.01 Hz. Where 20 Hz stands three
    // times with 6.5, 6.7 and 6.9 ohms, the first line wins.
    return {
        {"TabWithRadiansHeader",
         "Freq\tZ_abs\tZ_rad\n20\t6.5\t0.5\n45.01\t29.03\t-1\n100\t8.25\t0\n",
         {{20, 6.5, 0.5 * degree}, {45.01, 29.03, -degree}, {100, 8.25, 0}}},
        {"RadiansHeaderSpelledOut",
         "Freq Z Phase(radians)\n20 6.5 0.5\n45.01 29.03 -1\n100 8.25 0\n",
         {{20, 6.5, 0.5 * degree}, {45.01, 29.03, -degree}, {100, 8.25, 0}}},
        {"SpacesWithDegreesHeader", "Freq(Hz) Impedance(ohm) Phase(deg)\n" + plain, three},
        {"RadianInACommentAboveADegreesHeader", "* Driver: Radian 475\nFreq(Hz) Z(Ohm) Phase(degrees)\n" + plain,
         three},
        {"RadiansCommentAfterTheDataBegan",
         "Freq Z Phase\n20 6.5 10\n# phase in rad from here on\n45.01 29.03 12.5\n100 8.25 -40\n", three},
        {"CommentLines",
         "% from MATLAB\n* measured today\n# second comment\n20 6.5 10\n* note\n; a note\n45.01 29.03 12.5\n"
         "% a MATLAB note\n// end\n100 8.25 -40\n",
         three},
        {"NumberWordStartsAHeader", "Infinity Kappa 12.1\n" + plain, three},
        {"SemicolonsWithDecimalCommas", "20;6,5;10\n45,01;29,03;12,5\n100;8,25;-40\n", three},
        {"CommasWithPoints", "20,6.5,10\n45.01, 29.03, 12.5\n100,8.25,-40,\n", three},
        {"TabsWithDecimalCommas", "20\t6,5\t10\n45,01\t29,03\t12,5\n100\t8,25\t-40\n", three},
        {"FirstLineStartsWithAComma",
         ",5;6,5;10\n20;6,5;10\n45,01;29,03;12,5\n100;8,25;-40\n",
         {{0.5, 6.5, 10}, {20, 6.5, 10}, {45.01, 29.03, 12.5}, {100, 8.25, -40}}},
        {"SignsAndExponents", "+2.0E+1 6.5e0 1.000000000000000E+1\n45.01 +29.03 12.5\n1e2 8250E-3 -4.0e1\n", three},
        {"ManyDigits",
         "1.000000011117664E+0 55.245872448682336E-3 0\n2 1 0\n3 1 0\n",
         {{1.000000011117664, 0.055245872448682336, 0}, {2, 1, 0}, {3, 1, 0}}},
        {"TrailingBlanksAndBlankLines", "20 6.5 10  \t\n\n45.01\t29.03 12.5 \n \n100 8.25 -40\t\n\n", three},
        {"CrLf", "Freq Z\r\n20 6.5 10\r\n45.01 29.03 12.5\r\n100 8.25 -40\r\n", three},
        {"CrAlone", "Freq Z\r20 6.5 10\r45.01 29.03 12.5\r100 8.25 -40", three},
        {"CrCrLf", "Freq Z\r\r\n20 6.5 10\r\r\n45.01 29.03 12.5\r\r\n100 8.25 -40\r\r\n", three},
        {"CtrlZAtTheEnd", plain + "\x1A", three},
        {"Utf8Bom",
         "\xEF\xBB\xBF"
         "Freq Z Phase\n" +
             plain,
         three},
        {"Utf8BomBeforeTheFirstDataLine", "\xEF\xBB\xBF" + plain, three},
        {"Utf16LittleEndian", Utf16("Freq Z Phase\r\n" + plain, false), three},
        {"Utf16BigEndian", Utf16(plain, true), three},
        {"Utf16CyrillicHeader", Utf16(u"Частота\tМодуль\tФаза\n" + std::u16string(plain.begin(), plain.end()), false),
         three},
        {"Utf16LittleEndianWithoutMark",
         Utf16(u"Freq Z Phase\r\n# измерение\r\n" + std::u16string(plain.begin(), plain.end()) + u"\x1A", false, false),
         three},
        {"Utf16BigEndianWithoutMark", Utf16(plain, true, false), three},
        {"StaircaseKeepsTheFirstOfRepeatedFrequencies",
         "20 6.5 10\n20 6.7 11\n20 6.9 12\n45.01 29.03 12.5\n100 8.25 -40\n", three},
        {"TwoColumns", "20 6.5\n45.01 29.03\n100 8.25\n", two},
        {"TwoColumnsTabsWithDecimalCommas", "20\t6,5\n45,01\t29,03\n100\t8,25\n", two},
        {"TwoColumnsCommaAndBlank", "20, 6.5\n45.01, 29.03\n100, 8.25\n", two},
        {"TwoColumnsSemicolons", "20;6,5\n45,01;29,03\n100;8,25\n", two},
        {"FurtherColumnsIgnored", "20 6.5 10 1 2\n45.01 29.03 12.5 x\n100 8.25 -40 0\n", three},
        {"SeveralHeaderLines", "Impedance of a woofer, passive radiator nearby\nFreq(Hz) |Z| Phase\n" + plain, three},
        // Columns found by their names.
        {"RealAndImaginaryParts", "Freq(Hz) Re(Ohm) Im(Ohm)\n" + parts, fromParts},
        {"RsAndXsWithCommas", "Frequency (Hz),Rs (Ohm),Xs (Ohm)\n20,6,8\n45.01,29.03,0\n100,6,-8\n", fromParts},
        {"PartsWithDecimalCommas", "Freq;Re;Im\n20;6;8\n45,01;29,03;0\n100;6;-8\n", fromParts},
        {"MagnitudeAndPhaseBeforeTheParts",
         "Frequency,Real,Imag,Magnitude,Phase\n20,1,1,6.5,10\n45.01,1,1,29.03,12.5\n100,1,1,8.25,-40\n", three},
        {"ColumnsInAnotherOrder", "Phase;Freq;Z;Coherence\n10;20;6,5;1\n12,5;45,01;29,03;1\n-40;100;8,25;0,9\n", three},
        {"ColumnsInAnotherOrderSpaced", "|Z| Phase Freq\n6.5 10 20\n29.03 12.5 45.01\n8.25 -40 100\n", three},
        {"CoherenceInThePhasesPlace", "Freq Z Coherence\n20 6.5 1\n45.01 29.03 0.9\n100 8.25 1\n", two},
        {"Kilohertz", "Freq[kHz]\t|Z|\tPhase\n0.02\t6.5\t10\n0.04501\t29.03\t12.5\n0.1\t8.25\t-40\n", three},
        {"KilohertzWithSpacedUnits",
         "Frequency (kHz) Impedance (Ohm) Phase (deg)\n0.02 6.5 10\n0.04501 29.03 12.5\n0.1 8.25 -40\n", three},
        {"Megahertz", "F/MHz,|Z|/Ohm,Phase/deg\n2e-5,6.5,10\n4.501e-5,29.03,12.5\n1e-4,8.25,-40\n", three},
    };
}

class ReadShapeTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(ReadShapeTest, ReadsThePointsTheFileHolds) {
    const ShapeCase& c = GetParam();
    const curve::ImpedanceCurve curve = ReadImpedanceFile(c.bytes);
    // An ASSERT, because the loop below indexes the points read by the expected count and would
    // run past the end of a shorter result.
    ASSERT_EQ(curve.points.size(), c.points.size());
    // Only the first expected phase decides, so a row must give a phase to all its points or to
    // none.
    EXPECT_EQ(curve.hasPhase, !std::isnan(c.points[0].phase));
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        // EXPECT_DOUBLE_EQ allows four units in the last place, which leaves room for scaling from
        // kHz or MHz and for a modulus worked out from its parts.
        EXPECT_DOUBLE_EQ(curve.points[i].frequency, c.points[i].frequency) << "point " << i;
        EXPECT_DOUBLE_EQ(curve.points[i].magnitude, c.points[i].magnitude) << "point " << i;
        if (std::isnan(c.points[i].phase)) {
            EXPECT_TRUE(std::isnan(curve.points[i].phase)) << "point " << i;
        } else {
            // An absolute tolerance, since phases of 0 occur and the conversion from radians or
            // the arctangent rounds.
            EXPECT_NEAR(curve.points[i].phase, c.points[i].phase, 1e-12) << "point " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ReadShapeTest, testing::ValuesIn(ShapeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadImpedanceFileTest, ReadsNumbersToTheNearestDouble) {
    // The compiler's own reading of the same digits is the reference, hence exact equality below.
    // The three lines also meet the reader's other demands: at least three points, rising
    // frequencies and magnitudes above zero.
    const curve::ImpedanceCurve curve =
        ReadImpedanceFile("0.1 0.3 0\n123456789012345678 2.2250738585072014e-308 0\n1.5e300 4.9e-324 0\n");
    EXPECT_EQ(curve.points[0].frequency, 0.1);
    EXPECT_EQ(curve.points[0].magnitude, 0.3);
    // At this size neighbouring doubles lie 16 apart, so the nearest one is 123456789012345680.
    EXPECT_EQ(curve.points[1].frequency, 123456789012345678.0);
    EXPECT_EQ(curve.points[1].magnitude, 2.2250738585072014e-308);
    EXPECT_EQ(curve.points[2].frequency, 1.5e300);
    // This rounds to the smallest double above zero. A reader that flushed such values to zero
    // would refuse the line, as it does any zero magnitude.
    EXPECT_EQ(curve.points[2].magnitude, 4.9e-324);
}

// Writes one model curve in each listed shape, reads it back and compares it point by point, so
// writer and reader must agree on units, columns and line ends. The resonance found at the end
// ties the result to the driver the curve was made from.
TEST(ReadImpedanceFileTest, ReadsEveryShapeTheModelWritesToItsPointsAndResonance) {
    using loudspeaker_model::FileShape;
    const loudspeaker_model::Driver driver{35, 5, 0.5, 6, 0.0005};
    const curve::ImpedanceCurve model = loudspeaker_model::ModelCurve(driver, loudspeaker_model::LogGrid(10, 1000, 24));
    // The list is kept by hand: a shape added to the enum is not tested until it is named here.
    for (const FileShape shape :
         {FileShape::TabRadians, FileShape::SpaceDegrees, FileShape::CommentedDegrees, FileShape::SemicolonComma,
          FileShape::CommaPoint, FileShape::TabComma, FileShape::MagnitudeOnly, FileShape::ReImSpaces,
          FileShape::RsXsCommas, FileShape::FiveColumns, FileShape::KilohertzTabs, FileShape::KilohertzSpaced,
          FileShape::CrCrLf, FileShape::MatlabComments, FileShape::RadianInAComment, FileShape::Utf16Unmarked}) {
        SCOPED_TRACE(static_cast<int>(shape));
        const curve::ImpedanceCurve curve = ReadImpedanceFile(loudspeaker_model::WriteCurveFile(model, shape, 12));
        ASSERT_EQ(curve.points.size(), model.points.size());
        // The shapes with real and imaginary parts count as having a phase too, since it follows
        // from the parts.
        EXPECT_EQ(curve.hasPhase, shape != FileShape::MagnitudeOnly);
        for (std::size_t i = 0; i < curve.points.size(); ++i) {
            // Ratios make the tolerance relative, so it is equally strict at both ends of the
            // grid. The phase is compared by difference instead, as a ratio means little near
            // zero.
            EXPECT_NEAR(curve.points[i].frequency / model.points[i].frequency, 1, 1e-11);
            EXPECT_NEAR(curve.points[i].magnitude / model.points[i].magnitude, 1, 1e-11);
            if (curve.hasPhase) {
                EXPECT_NEAR(curve.points[i].phase, model.points[i].phase, 1e-9);
            }
        }
        // As close as the 1/24-octave grid allows, where the inductance moves the peak a little.
        EXPECT_NEAR(curve::FindResonance(curve).fs / driver.fs, 1, 1e-3);
    }
}

struct ErrorCase {
    const char* name;
    std::string bytes;
    std::size_t line;         // 0: the whole file is at fault
    // Just a fragment, so the wording around it can change without breaking the row.
    const char* messagePart;  // a part of the message that says what is wrong
};

std::vector<ErrorCase> ErrorCases() {
    const std::string header = "Freq Z Phase\n20 6.5 10\n";
    // CR CR LF must count as one line end, which puts the bad line at 31; taking it as two would
    // give 61.
    std::string crCrLf;  // 30 lines, then one that cannot be read
    for (int line = 1; line <= 30; ++line) crCrLf += std::to_string(10 * line) + " 6 0\r\r\n";
    crCrLf += "400 x 0\r\r\n500 6 0\r\r\n";
    std::string oneByteTooLarge = header + "30 7 11\n40 8 12\n";
    // Blanks pad a file that would otherwise be read, with three rising points, so its size is the
    // one thing left to refuse.
    oneByteTooLarge.resize(curve::kMaxImpedanceFileBytes + 1, ' ');
    // Texts with a NUL inside are built with an explicit length, as a string made from a plain
    // literal would stop at the NUL. Parts of 1.5e308 are each finite, but their modulus, about
    // 2.1e308, exceeds the largest double. Three lines at 20, 20 and 30 Hz hold two points, since
    // a repeated frequency is dropped, and so fall short of three.
    return {
        {"UnreadableLineAfterData", header + "30 7 11\n40 x 12\n", 4, "не удалось прочитать частоту"},
        {"HeaderAfterData", header + "Freq Z Phase\n", 3, "не удалось прочитать частоту"},
        {"OneNumberOnALine", header + "30\n", 3, "не удалось прочитать частоту"},
        {"LoneSign", header + "- 7 0\n", 3, "не удалось прочитать частоту"},
        {"PhaseMissing", header + "30 7\n40 8 12\n", 3, "фазу"},
        {"NumberWithGarbage", header + "30 7.5.1 11\n", 3, "не удалось прочитать"},
        {"ExponentWithoutDigits", header + "30 7 1e+\n", 3, "фазу"},
        {"LinesCountedAcrossMixedLineEnds", "20 6.5 10\n\r30 7 11\r\r\n40 x 12\n", 4, "не удалось прочитать частоту"},
        {"LinesCountedAcrossCrCrLf", crCrLf, 31, "не удалось прочитать частоту"},
        {"FallingFrequency", header + "30 7 11\n25 8 12\n", 4, "по возрастанию частоты"},
        {"ZeroFrequency", "0 6.5 0\n1 7 0\n2 8 0\n", 1, "частота должна быть"},
        {"NegativeFrequency", "Freq Z\n-1 6.5\n1 7\n2 8\n", 2, "частота должна быть"},
        {"ZeroMagnitude", header + "30 0 11\n", 3, "модуль импеданса должен быть"},
        {"NegativeMagnitude", header + "30 -7 11\n", 3, "модуль импеданса должен быть"},
        {"NanMagnitude", header + "30 NaN 11\n", 3, "модуль импеданса должен быть"},
        {"InfiniteFrequency", header + "inf 7 11\n", 3, "частота должна быть"},
        {"InfiniteFrequencyOnTheFirstDataLine", "Freq Z Phase\ninf 7 11\n", 2, "частота должна быть"},
        {"OverflowingMagnitude", header + "30 1e999 11\n", 3, "модуль импеданса должен быть"},
        {"NanPhase", header + "30 7 nan\n", 3, "фаза должна быть"},
        {"NanOnTheFirstDataLine", "Freq Z\nnan 7\n", 2, "частота должна быть"},
        // Headers and the real and imaginary parts.
        {"HeaderWithFrequencyButNoImpedance", "* sweep 1\nFreq(Hz) Coherence\n20 0.9\n30 0.8\n40 0.9\n", 2,
         "в заголовке «Freq(Hz) Coherence» есть столбец частоты, но нет ни модуля импеданса"},
        {"PartsUnreadable", "Freq Re Im\n20 6 8\n30 7\n", 3, "не удалось прочитать частоту, действительную и мнимую"},
        {"PartsNotFinite", "Freq Re Im\n20 6 8\n30 inf 1\n", 3, "действительная и мнимая части импеданса должны"},
        {"PartsBothZero", "Freq Re Im\n20 0 0\n", 2, "модуль импеданса из действительной и мнимой частей"},
        {"PartsTooLargeForTheirModulus", "Freq Re Im\n20 1.5e308 1.5e308\n", 2, "модуль импеданса из действительной"},
        // Files that are no text.
        {"NulInUtf8", header + std::string("30 7 11\0\n", 9), 0, "не текстовый"},
        {"NulBeforeALongText", header + std::string(1, '\0') + std::string(100, '1'), 0, "не текстовый"},
        {"UnitSeparatorInADataLine", header + "30 7\x1F 11\n", 0, "не текстовый"},
        {"CtrlZBeforeTheEnd", header + "\x1A" + "30 7 11\n", 0, "не текстовый"},
        {"ControlCharacters", header + "\x01\x02\x03\x04", 0, "не текстовый"},
        {"Utf16WithNul", Utf16(header + std::string("\0", 1), false), 0, "не текстовый"},
        {"Utf16WithoutMarkWithControlCharacters", Utf16("Freq Z\n\x01\x02\x03", false, false), 0, "не текстовый"},
        {"ZerosBetweenBytesOfAnOddSize", Utf16(header, false, false) + "x", 0, "не текстовый"},
        {"ZeroInTheFirstLinesLowByte", std::string("F\0\0\0r\0\n\0", 8) + Utf16(header, false, false), 0,
         "не текстовый"},
        {"Utf16OddLength", Utf16(header, false) + "x", 0, "UTF-16"},
        {"OneByteTooLarge", oneByteTooLarge, 0, "больше 8 МБ"},
        {"Empty", "", 0, "нет строк"},
        {"OnlyComments", "* nothing\n# measured\n% in MATLAB\n", 0, "нет строк"},
        {"OnlyWords", "Freq Z Phase\nno data here\n", 0, "нет строк"},
        {"TwoPoints", "20 6 0\n30 7 0\n", 0, "меньше трёх точек"},
        {"ThreeLinesTwoFrequencies", "20 6 0\n20 7 0\n30 7 0\n", 0, "меньше трёх точек"},
    };
}

class ReadErrorTest : public testing::TestWithParam<ErrorCase> {};

TEST_P(ReadErrorTest, RefusesTheFileNamingTheLineAtFault) {
    const ErrorCase& c = GetParam();
    try {
        ReadImpedanceFile(c.bytes);
        // Reached only when nothing was thrown. FAIL records the failure and returns, so the
        // handler below doesn't see it; an exception of another type isn't caught here and fails
        // the test in GoogleTest itself.
        FAIL() << "read without an error";
    } catch (const CurveError& error) {
        EXPECT_EQ(error.line(), c.line);
        const std::string message = error.what();
        EXPECT_NE(message.find(c.messagePart), std::string::npos) << message;
        if (c.line != 0) {
            EXPECT_EQ(message.rfind("Строка " + std::to_string(c.line) + ": ", 0), 0u) << message;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Errors, ReadErrorTest, testing::ValuesIn(ErrorCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the OneByteTooLarge row: a file of exactly kMaxImpedanceFileBytes must still
// be read.
TEST(ReadImpedanceFileTest, ReadsTheLargestFileAllowed) {
    std::string text;
    // A line takes the digits of i and five more bytes, far less than the 40 kept free, so the
    // text can't outgrow the limit. Counting i upwards keeps the frequencies rising, and 1 + i % 7
    // keeps the magnitudes between 1 and 7, never zero.
    for (int i = 1; text.size() + 40 < curve::kMaxImpedanceFileBytes; ++i)
        text += std::to_string(i) + "\t" + std::to_string(1 + i % 7) + "\t0\n";
    // Fills the remaining bytes with blanks to reach the limit exactly; they form a last line
    // without data, which the reader has to skip.
    text.resize(curve::kMaxImpedanceFileBytes, ' ');
    // A loose floor: at about eleven bytes a line, 8 MB holds some 700,000 points, so a reader
    // that stopped early would show.
    EXPECT_GT(ReadImpedanceFile(text).points.size(), 100000u);
}

}  // namespace

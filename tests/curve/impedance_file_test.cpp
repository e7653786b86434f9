#include "curve/impedance_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tests/support/loudspeaker_model.h"

namespace {

using curve::CurveError;
using curve::ReadImpedanceFile;

struct Point {
    double frequency;
    double magnitude;
    double phase;  // NaN: no phase column
};

struct ShapeCase {
    const char* name;
    std::string bytes;
    std::vector<Point> points;
};

const double kNoPhase = std::nan("");

std::string Utf16(const std::string& ascii, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : ascii) {
        if (bigEndian) out += '\0';
        out += c;
        if (!bigEndian) out += '\0';
    }
    return out;
}

std::vector<ShapeCase> ShapeCases() {
    const std::vector<Point> three = {{20, 6.5, 10}, {45.01, 29.03, 12.5}, {100, 8.25, -40}};
    const std::string plain = "20 6.5 10\n45.01 29.03 12.5\n100 8.25 -40\n";
    return {
        {"TabWithRadiansHeader",
         "Freq\tZ_abs\tZ_rad\n20\t6.5\t0.5\n45.01\t29.03\t-1\n100\t8.25\t0\n",
         {{20, 6.5, 0.5 * 180 / std::numbers::pi}, {45.01, 29.03, -180 / std::numbers::pi}, {100, 8.25, 0}}},
        {"SpacesWithDegreesHeader", "Freq(Hz) Impedance(ohm) Phase(deg)\n" + plain, three},
        {"CommentLines",
         "* measured today\n# second comment\n20 6.5 10\n; a note\n45.01 29.03 12.5\n// end\n100 8.25 -40\n", three},
        {"SemicolonsWithDecimalCommas", "20;6,5;10\n45,01;29,03;12,5\n100;8,25;-40\n", three},
        {"CommasWithPoints", "20,6.5,10\n45.01, 29.03, 12.5\n100,8.25,-40,\n", three},
        {"TabsWithDecimalCommas", "20\t6,5\t10\n45,01\t29,03\t12,5\n100\t8,25\t-40\n", three},
        {"SignsAndExponents", "+2.0E+1 6.5e0 1.000000000000000E+1\n45.01 +29.03 12.5\n1e2 8250E-3 -4.0e1\n", three},
        {"ManyDigits",
         "1.000000011117664E+0 55.245872448682336E-3 0\n2 1 0\n3 1 0\n",
         {{1.000000011117664, 0.055245872448682336, 0}, {2, 1, 0}, {3, 1, 0}}},
        {"TrailingBlanksAndBlankLines", "20 6.5 10  \t\n\n45.01\t29.03 12.5 \n \n100 8.25 -40\t\n\n", three},
        {"CrLf", "Freq Z\r\n20 6.5 10\r\n45.01 29.03 12.5\r\n100 8.25 -40\r\n", three},
        {"CrAlone", "Freq Z\r20 6.5 10\r45.01 29.03 12.5\r100 8.25 -40", three},
        {"Utf8Bom",
         "\xEF\xBB\xBF"
         "Freq Z Phase\n" +
             plain,
         three},
        {"Utf16LittleEndian", Utf16("Freq Z Phase\r\n" + plain, false), three},
        {"Utf16BigEndian", Utf16(plain, true), three},
        {"StaircaseKeepsTheFirstOfRepeatedFrequencies",
         "20 6.5 10\n20 6.7 11\n20 6.9 12\n45.01 29.03 12.5\n100 8.25 -40\n", three},
        {"TwoColumns",
         "20 6.5\n45.01 29.03\n100 8.25\n",
         {{20, 6.5, kNoPhase}, {45.01, 29.03, kNoPhase}, {100, 8.25, kNoPhase}}},
        {"FurtherColumnsIgnored", "20 6.5 10 1 2\n45.01 29.03 12.5 x\n100 8.25 -40 0\n", three},
        {"SeveralHeaderLines", "Impedance of a woofer, passive radiator nearby\nFreq(Hz) |Z| Phase\n" + plain, three},
    };
}

class ReadShapeTest : public testing::TestWithParam<ShapeCase> {};

TEST_P(ReadShapeTest, ReadsThePointsTheFileHolds) {
    const ShapeCase& c = GetParam();
    const curve::ImpedanceCurve curve = ReadImpedanceFile(c.bytes);
    ASSERT_EQ(curve.points.size(), c.points.size());
    EXPECT_EQ(curve.hasPhase, !std::isnan(c.points[0].phase));
    for (std::size_t i = 0; i < c.points.size(); ++i) {
        EXPECT_DOUBLE_EQ(curve.points[i].frequency, c.points[i].frequency) << "point " << i;
        EXPECT_DOUBLE_EQ(curve.points[i].magnitude, c.points[i].magnitude) << "point " << i;
        if (std::isnan(c.points[i].phase)) {
            EXPECT_TRUE(std::isnan(curve.points[i].phase)) << "point " << i;
        } else {
            EXPECT_NEAR(curve.points[i].phase, c.points[i].phase, 1e-12) << "point " << i;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ReadShapeTest, testing::ValuesIn(ShapeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadImpedanceFileTest, ReadsNumbersToTheNearestDouble) {
    const curve::ImpedanceCurve curve =
        ReadImpedanceFile("0.1 0.3 0\n123456789012345678 2.2250738585072014e-308 0\n1.5e300 4.9e-324 0\n");
    EXPECT_EQ(curve.points[0].frequency, 0.1);
    EXPECT_EQ(curve.points[0].magnitude, 0.3);
    EXPECT_EQ(curve.points[1].frequency, 123456789012345678.0);
    EXPECT_EQ(curve.points[1].magnitude, 2.2250738585072014e-308);
    EXPECT_EQ(curve.points[2].frequency, 1.5e300);
    EXPECT_EQ(curve.points[2].magnitude, 4.9e-324);
}

TEST(ReadImpedanceFileTest, ReadsEveryShapeTheModelWrites) {
    using loudspeaker_model::FileShape;
    const loudspeaker_model::Driver driver{35, 5, 0.5, 6, 0.0005};
    const curve::ImpedanceCurve model = loudspeaker_model::ModelCurve(driver, loudspeaker_model::LogGrid(10, 1000, 24));
    for (const FileShape shape :
         {FileShape::TabRadians, FileShape::SpaceDegrees, FileShape::CommentedDegrees, FileShape::SemicolonComma,
          FileShape::CommaPoint, FileShape::TabComma, FileShape::MagnitudeOnly}) {
        SCOPED_TRACE(static_cast<int>(shape));
        const curve::ImpedanceCurve curve = ReadImpedanceFile(loudspeaker_model::WriteCurveFile(model, shape, 12));
        ASSERT_EQ(curve.points.size(), model.points.size());
        EXPECT_EQ(curve.hasPhase, shape != FileShape::MagnitudeOnly);
        for (std::size_t i = 0; i < curve.points.size(); ++i) {
            EXPECT_NEAR(curve.points[i].frequency / model.points[i].frequency, 1, 1e-11);
            EXPECT_NEAR(curve.points[i].magnitude / model.points[i].magnitude, 1, 1e-11);
            if (curve.hasPhase) {
                EXPECT_NEAR(curve.points[i].phase, model.points[i].phase, 1e-9);
            }
        }
    }
}

struct ErrorCase {
    const char* name;
    std::string bytes;
    std::size_t line;         // 0: the whole file is at fault
    const char* messagePart;  // a part of the message that says what is wrong
};

std::vector<ErrorCase> ErrorCases() {
    const std::string header = "Freq Z Phase\n20 6.5 10\n";
    return {
        {"UnreadableLineAfterData", header + "30 7 11\n40 x 12\n", 4, "не удалось прочитать частоту"},
        {"HeaderAfterData", header + "Freq Z Phase\n", 3, "не удалось прочитать частоту"},
        {"OneNumberOnALine", header + "30\n", 3, "не удалось прочитать частоту"},
        {"PhaseMissing", header + "30 7\n40 8 12\n", 3, "фазу"},
        {"NumberWithGarbage", header + "30 7.5.1 11\n", 3, "не удалось прочитать"},
        {"ExponentWithoutDigits", header + "30 7 1e+\n", 3, "фазу"},
        {"LinesCountedAcrossMixedLineEnds", "20 6.5 10\n\r30 7 11\r\r\n40 x 12\n", 5, "не удалось прочитать частоту"},
        {"FallingFrequency", header + "30 7 11\n25 8 12\n", 4, "по возрастанию частоты"},
        {"ZeroFrequency", "0 6.5 0\n1 7 0\n2 8 0\n", 1, "частота должна быть"},
        {"NegativeFrequency", "Freq Z\n-1 6.5\n1 7\n2 8\n", 2, "частота должна быть"},
        {"ZeroMagnitude", header + "30 0 11\n", 3, "модуль импеданса должен быть"},
        {"NegativeMagnitude", header + "30 -7 11\n", 3, "модуль импеданса должен быть"},
        {"NanMagnitude", header + "30 NaN 11\n", 3, "модуль импеданса должен быть"},
        {"InfiniteFrequency", header + "inf 7 11\n", 3, "частота должна быть"},
        {"OverflowingMagnitude", header + "30 1e999 11\n", 3, "модуль импеданса должен быть"},
        {"NanPhase", header + "30 7 nan\n", 3, "фаза должна быть"},
        {"NanOnTheFirstDataLine", "Freq Z\nnan 7\n", 2, "частота должна быть"},
        {"NulInUtf8", header + std::string("30 7 11\0\n", 9), 0, "не текстовый"},
        {"ControlCharacters", header + "\x01\x02\x03\x04", 0, "не текстовый"},
        {"Utf16WithNul", Utf16(header + std::string("\0", 1), false), 0, "не текстовый"},
        {"Utf16OddLength", Utf16(header, false) + "x", 0, "UTF-16"},
        {"TooLarge", std::string(curve::kMaxImpedanceFileBytes + 1, '1'), 0, "больше 8 МБ"},
        {"Empty", "", 0, "нет строк"},
        {"OnlyComments", "* nothing\n# measured\n", 0, "нет строк"},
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

TEST(ReadImpedanceFileTest, ReadsTheLargestFileAllowed) {
    std::string text;
    for (int i = 1; text.size() + 40 < curve::kMaxImpedanceFileBytes; ++i)
        text += std::to_string(i) + "\t" + std::to_string(1 + i % 7) + "\t0\n";
    text.resize(curve::kMaxImpedanceFileBytes, ' ');
    EXPECT_GT(ReadImpedanceFile(text).points.size(), 100000u);
}

}  // namespace

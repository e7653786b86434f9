/*
 * Compares what curve::FieldText returns with whole expected strings, then checks which arguments
 * it refuses. Each table row gives a value, a count of places, a decimal mark and the text due,
 * and one parameterized body runs them all. The expected digits follow the double actually stored,
 * not the literal typed in the row, so the two can differ. Refusals are plain tests that expect
 * std::invalid_argument.
 */
#include "curve/field_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

struct FieldTextCase {
    double value;
    int decimals;
    // A string, not a single char: rows use a two-byte UTF-8 mark and " dec " with its blanks.
    const char* mark;
    const char* text;
};

class FieldTextTest : public testing::TestWithParam<FieldTextCase> {};

TEST_P(FieldTextTest, WritesTheValueRoundedHalfAwayFromZeroWithEveryPlace) {
    const FieldTextCase& c = GetParam();
    EXPECT_EQ(curve::FieldText(c.value, c.decimals, c.mark), c.text);
}

// In 0.125 with two places, 12.5 hundredths go to 13, hence 0.13; in 9.9951, 999.51 go to 1000 and
// carry into the whole part, hence 10.00. The literal 9007199254740993 is 2^53 + 1, which no
// double holds, so the row expects the 2^53 that is stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldTextTest,
    testing::Values(
        FieldTextCase{45.0123, 2, ",", "45,01"}, FieldTextCase{29.03, 3, ",", "29,030"},
        FieldTextCase{0, 2, ".", "0.00"}, FieldTextCase{0, 0, ",", "0"}, FieldTextCase{0.004, 2, ".", "0.00"},
        FieldTextCase{0.005, 3, ".", "0.005"},
        // Exact halves (binary fractions) go away from zero.
        FieldTextCase{0.125, 2, ".", "0.13"}, FieldTextCase{2.5, 0, ".", "3"}, FieldTextCase{0.375, 2, ",", "0,38"},
        FieldTextCase{1.0625, 3, ".", "1.063"},
        // The double nearest 45.005 lies just above the half and rounds up; those nearest
        // 1.0005, 0.145, 9.995 and 5e-7 lie just below it and round down.
        FieldTextCase{45.005, 2, ".", "45.01"}, FieldTextCase{1.0005, 3, ".", "1.000"},
        FieldTextCase{0.145, 2, ".", "0.14"}, FieldTextCase{9.995, 2, ".", "9.99"},
        FieldTextCase{9.9951, 2, ".", "10.00"}, FieldTextCase{99999.999, 2, ".", "100000.00"},
        FieldTextCase{123456789012.345, 3, ".", "123456789012.345"}, FieldTextCase{1e-300, 3, ".", "0.000"},
        FieldTextCase{5e-324, 6, ".", "0.000000"}, FieldTextCase{0.0000005, 6, ".", "0.000000"},
        FieldTextCase{7.5, 1, "\xD9\xAB",
                      "7\xD9\xAB"
                      "5"},
        FieldTextCase{1234.5678, 2, "\xD9\xAB",
                      "1234\xD9\xAB"
                      "57"},
        FieldTextCase{3.14159, 4, " dec ", "3 dec 1416"},
        // Beyond what a product of a 64-bit integer can scale: the whole part is written
        // exactly and the rounded fraction may carry into it.
        FieldTextCase{1e12, 3, ",", "1000000000000,000"}, FieldTextCase{999999999999.9996, 3, ".", "1000000000000.000"},
        FieldTextCase{4503599627370495.5, 0, ".", "4503599627370496"},
        FieldTextCase{9007199254740993.0, 2, ".", "9007199254740992.00"},
        FieldTextCase{18446744073709551616.0, 1, ".", "18446744073709551616.0"},
        FieldTextCase{1e23, 0, ".", "99999999999999991611392"},
        FieldTextCase{
            1.7976931348623157e308, 0, ".",
            "1797693134862315708145274237317043567980705675258449965989174768031572607800285387605895586327668781"
            "7154045895351438246423432132688946418276846754670353751698604991057655128207624549009038932894407586"
            "8508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184"
            "124858368"}));

TEST(FieldTextTest, RefusesValuesOutsideItsRange) {
    EXPECT_THROW(curve::FieldText(-1, 2, "."), std::invalid_argument);
    EXPECT_THROW(curve::FieldText(std::numeric_limits<double>::infinity(), 2, "."), std::invalid_argument);
    // NaN compares false with every number, so a test such as value < 0 would let it through.
    EXPECT_THROW(curve::FieldText(std::nan(""), 2, "."), std::invalid_argument);
    // Six places are accepted in the table above, so seven is the first count refused.
    EXPECT_THROW(curve::FieldText(1, 7, "."), std::invalid_argument);
}

}  // namespace

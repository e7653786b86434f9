#include "curve/field_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

namespace {

struct FieldTextCase {
    double value;
    int decimals;
    const char* mark;
    const char* text;
};

class FieldTextTest : public testing::TestWithParam<FieldTextCase> {};

TEST_P(FieldTextTest, WritesTheValueRoundedHalfAwayFromZeroWithEveryPlace) {
    const FieldTextCase& c = GetParam();
    EXPECT_EQ(curve::FieldText(c.value, c.decimals, c.mark), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldTextTest,
    testing::Values(FieldTextCase{45.0123, 2, ",", "45,01"}, FieldTextCase{29.03, 3, ",", "29,030"},
                    FieldTextCase{0, 2, ".", "0.00"}, FieldTextCase{0, 0, ",", "0"},
                    FieldTextCase{0.004, 2, ".", "0.00"}, FieldTextCase{0.005, 3, ".", "0.005"},
                    // Exact halves (binary fractions) go away from zero.
                    FieldTextCase{0.125, 2, ".", "0.13"}, FieldTextCase{2.5, 0, ".", "3"},
                    FieldTextCase{0.375, 2, ",", "0,38"}, FieldTextCase{1.0625, 3, ".", "1.063"},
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
                    FieldTextCase{3.14159, 4, " dec ", "3 dec 1416"}));

TEST(FieldTextTest, RefusesValuesOutsideItsRange) {
    EXPECT_THROW(curve::FieldText(-1, 2, "."), std::invalid_argument);
    EXPECT_THROW(curve::FieldText(1e12, 2, "."), std::invalid_argument);
    EXPECT_THROW(curve::FieldText(std::nan(""), 2, "."), std::invalid_argument);
    EXPECT_THROW(curve::FieldText(1, 7, "."), std::invalid_argument);
}

}  // namespace

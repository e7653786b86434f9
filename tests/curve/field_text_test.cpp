#include <gtest/gtest.h>

#include <string>

#include "curve/field_text.h"

namespace {

struct FieldTextCase {
    const char* behaviour;
    double value;
    int decimals;
    const char* mark;
    std::string text;
};

TEST(FieldText, RoundsTheStoredValueHalfAwayFromZeroAndWritesEveryPlace) {
    const FieldTextCase cases[] = {
        {"frequency to hundredths", 45.0123, 2, ",", "45,01"},
        {"impedance to thousandths", 29.0304, 3, ",", "29,030"},
        {"period mark", 45.0123, 2, ".", "45.01"},
        {"two-byte mark", 38.125, 2, "\xD9\xAB",
         "38\xD9\xAB"
         "13"},
        {"an exact half rounds up, not to even", 0.125, 2, ",", "0,13"},
        {"an exact half at the units rounds up", 2.5, 0, ",", "3"},
        {"no decimals, no mark", 1234.4, 0, ",", "1234"},
        {"2.675 is stored below the half", 2.675, 2, ",", "2,67"},
        {"1.005 is stored below the half", 1.005, 2, ",", "1,00"},
        {"0.005 is stored above the half", 0.005, 2, ",", "0,01"},
        {"the carry runs into the integer part", 9.9996, 3, ",", "10,000"},
        {"the carry adds a digit", 99.999, 2, ",", "100,00"},
        {"zero", 0.0, 3, ",", "0,000"},
        {"a value below the last place", 1e-300, 2, ",", "0,00"},
        {"the smallest subnormal", 4.9406564584124654e-324, 3, ",", "0,000"},
        {"near the top of the range", 999999999999.9, 1, ",", "999999999999,9"},
        {"a large value rounds up to a new digit", 999999999999.96, 1, ",", "1000000000000,0"},
        {"the places past a double's precision are its exact digits", 0.1, 20, ",", "0,10000000000000000555"},
    };
    for (const FieldTextCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        EXPECT_EQ(curve::FieldText(c.value, c.decimals, c.mark), c.text);
    }
}

}  // namespace

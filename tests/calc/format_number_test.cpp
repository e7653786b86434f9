/*
 * Checks number formatting against fixed texts, then by rule over the double range. The tables go
 * through ExpectFormats, which tries each row with a comma and with a period as the decimal mark.
 * Every text comes from Format, which also checks that no floating-point flag stays raised. The
 * last test has no expected texts: it matches the layout, counts the digits and parses the text
 * back to compare it with the value.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <regex>
#include <string>

#include "decimal_mark_scope.h"
#include "extended_print.h"
#include "calc/number_text.h"

namespace {

using calc_test::ScopedDecimalMark;

struct FormatCase {
    double value;
    std::string text;  // with a comma as the mark
};

std::string WithPeriod(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

// Clearing the flags first means that one found afterwards was raised by the call. The check is an
// EXPECT because an ASSERT cannot be used in a function that returns a value.
std::string Format(double value) {
    std::feclearexcept(FE_ALL_EXCEPT);
    std::string text = calc::FormatNumber(value);
    EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << "a flag is left pending";
    return text;
}

void ExpectFormats(const FormatCase* begin, const FormatCase* end) {
    for (const char* separator : {",", "."}) {
        ScopedDecimalMark mark(separator);
        for (const FormatCase* c = begin; c != end; ++c) {
            const std::string expected = *separator == ',' ? c->text : WithPeriod(c->text);
            SCOPED_TRACE(testing::Message() << "value " << std::hexfloat << c->value << ", expected " << expected);
            EXPECT_EQ(Format(c->value), expected);
        }
    }
}

// The texts below were checked against the exact decimal expansion of each double (quoted
// where the rounding is the point).
TEST(FormatNumber, WritesTheWorkedExamplesWithEitherMark) {
    // Volatile operands make the program add two doubles at run time. The sum lies just above 0.3,
    // and fifteen digits hide the difference.
    const double sumOfTenthAndFifth = [] {
        volatile double tenth = 0.1, fifth = 0.2;
        return tenth + fifth;
    }();
    const FormatCase cases[] = {
        {0.00001, "1E-5"},
        {0.000015, "1,5E-5"},
        {0.0001, "0,0001"},
        {0.00125, "0,00125"},
        {0.5, "0,5"},
        {-2.5, "-2,5"},
        {0.0, "0"},
        {-0.0, "0"},
        {100, "100"},
        {1e14, "100000000000000"},
        {1e15, "1E15"},
        {1.42e16, "1,42E16"},
        {1e100, "1E100"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {10.0 / 3, "3,33333333333333"},
        {sumOfTenthAndFifth, "0,3"},        // 0.30000000000000004441
        {DBL_MAX, "1,79769313486232E308"},  // 1.7976931348623157081E308
        {1234.5, "1234,5"},
        {0.0012345, "0,0012345"},
        {123456789012345, "123456789012345"},
        {999999999999999, "999999999999999"},
        {1234567890123456, "1,23456789012346E15"},
        {9.9999e-5, "9,9999E-5"},
        {1e21, "1E21"},
        {1.5e300, "1,5E300"},
    };
    ExpectFormats(std::begin(cases), std::end(cases));
}

TEST(FormatNumber, RoundsHalfUpOnTheSixteenthDigit) {
    // In the first row the digits end in a sixteenth digit of 5, so half up gives ...563 where
    // half to even would give ...562. The carry rows need the layout chosen after rounding:
    // 99999.99... has five digits before the mark, its text six.
    const FormatCase cases[] = {
        {0x1p-22, "2,38418579101563E-7"},           // 2.384185791015625E-7, sixteen digits
        {std::nextafter(100000.0, 0.0), "100000"},  // 99999.999999999985448: the carry adds a digit
        {std::nextafter(1e15, 0.0), "1E15"},        // 999999999999999.875: the carry turns scientific
        {std::nextafter(0.0001, 0.0), "0,0001"},    // 9.9999999999999991240E-5: the carry stays fixed
        {DBL_MAX, "1,79769313486232E308"},
    };
    ExpectFormats(std::begin(cases), std::end(cases));
}

TEST(FormatNumber, RoundsTheEighteenDigitIntegerNotTheExactValue) {
    // In both rows the exact sixteenth digit is 4, so code that rounds once from the exact value
    // would end in ...666 and ...552 and fail here.
    const FormatCase cases[] = {
        // 2.57460340685666499993...: x·10^17 rounds up to ...6665000, so d16 = 5 and the last digit
        // goes up where rounding the exact value would keep 6.
        {0x1.498c9abc4f4dbp+1, "2,57460340685667"},
        // 12.5520172435552499479...: the nineteen-digit integer ends in 4995; the second rounding
        // of S / 10 goes to the even 500, and the last digit goes up.
        {0x1.91aa2010fcbb5p+3, "12,5520172435553"},
    };
    ExpectFormats(std::begin(cases), std::end(cases));
}

TEST(FormatNumber, WritesSubnormalAndNegativeNumbers) {
    const FormatCase cases[] = {
        {DBL_TRUE_MIN, "4,94065645841247E-324"},                 // 4.9406564584124654418E-324
        {std::nextafter(DBL_MIN, 0.0), "2,2250738585072E-308"},  // 2.2250738585072008890E-308
        {DBL_MIN, "2,2250738585072E-308"},                       // 2.2250738585072013831E-308
        {-DBL_TRUE_MIN, "-4,94065645841247E-324"},
        {-DBL_MAX, "-1,79769313486232E308"},
        {-1.0 / 3, "-0,333333333333333"},
        {-0.00001, "-1E-5"},
        {-1e15, "-1E15"},
        {-std::nextafter(100000.0, 0.0), "-100000"},
    };
    ExpectFormats(std::begin(cases), std::end(cases));
}

// Counts from the first non-zero digit on, so 0,00125 gives 3, but zeros at the end count and
// 100000 gives 6. The exponent must be cut off beforehand, or its digits would be added.
int SignificantDigits(const std::string& mantissa) {
    std::string digits;
    for (char c : mantissa)
        if (c >= '0' && c <= '9') digits += c;
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? 0 : static_cast<int>(digits.size() - first);
}

// Over the whole double range: the layout rules hold and the text reads back as the value.
TEST(FormatNumber, EveryTextKeepsTheLayoutRulesAndReadsBackWithinFifteenDigits) {
    ScopedDecimalMark mark(",");
    // Both patterns refuse a fraction that ends in 0 and a mark with no digit after it. The
    // scientific one also refuses a plus sign or leading zeros in the exponent.
    const std::regex fixed(R"(-?(0|[1-9][0-9]*)(,[0-9]*[1-9])?)");
    const std::regex scientific(R"(-?[1-9](,[0-9]*[1-9])?E-?[1-9][0-9]*)");
    for (int exponent = -1074; exponent <= 1023; ++exponent) {
        for (double factor : {1.0, 1.2345678901234567, 1.5, 1.9999999999999998}) {
            for (double sign : {1.0, -1.0}) {
                const double value = sign * std::ldexp(factor, exponent);
                if (value == 0 || std::isinf(value)) continue;
                const std::string text = Format(value);
                SCOPED_TRACE(testing::Message() << std::hexfloat << value << " -> " << text);
                const bool isScientific = text.find('E') != std::string::npos;
                // An ASSERT ends the test before a malformed text reaches ParseNumber, which
                // throws on texts it cannot read.
                ASSERT_TRUE(std::regex_match(text, isScientific ? scientific : fixed));
                ASSERT_LE(SignificantDigits(text.substr(0, text.find('E'))), 15);
                const calc::Extended shown = Abs(calc::ParseNumber(text));
                // The layout follows the rounded number, not the value: the double just below 1e15
                // is shown as 1E15 and has to be scientific, although the value itself is under
                // the limit.
                EXPECT_EQ(isScientific, shown < calc::Extended(1) / 10000 || shown >= 1e15);
                // Half a unit in the fifteenth digit is at most 5e-15 of the number, and the small
                // excess leaves room for the double rounding. The comparison needs Extended
                // because DBL_MAX is shown rounded up, as 1,79769313486232E308, which no double
                // can hold.
                EXPECT_LE(Abs(shown - Abs(calc::Extended(value))), shown * 5.01e-15);
            }
        }
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <cfenv>
#include <string>
#include <vector>

#include "decimal_mark_scope.h"
#include "calc/exceptions.h"
#include "extended_print.h"
#include "calc/nearest_power_of_ten.h"
#include "calc/number_text.h"

namespace {

using calc::Extended;
using calc_test::ScopedDecimalMark;

struct ParseCase {
    std::string text;
    Extended value;
};

struct ParseResult {
    Extended value = 0;
    std::string failure;  // the EConvertError message, empty when the text parsed
    int pendingFlags = 0;
};

ParseResult Parse(const std::string& text) {
    ParseResult result;
    std::feclearexcept(FE_ALL_EXCEPT);
    try {
        result.value = calc::ParseNumber(text);
    } catch (const calc::EConvertError& e) {
        result.failure = e.what();
    }
    result.pendingFlags = std::fetestexcept(FE_ALL_EXCEPT);
    return result;
}

void ExpectParses(const ParseCase& c) {
    SCOPED_TRACE("text \"" + c.text + "\"");
    const ParseResult result = Parse(c.text);
    EXPECT_EQ(result.failure, "");
    EXPECT_EQ(result.value, c.value);
    EXPECT_EQ(result.value.IsNegative(), c.value.IsNegative());
    EXPECT_EQ(result.pendingFlags, 0);
}

void ExpectFails(const std::string& text) {
    SCOPED_TRACE("text \"" + text + "\"");
    const ParseResult result = Parse(text);
    EXPECT_EQ(result.failure, "'" + text + "' is not a valid floating point value");
    EXPECT_EQ(result.pendingFlags, 0);
}

TEST(ParseNumber, ReadsNumbersWrittenWithACommaMark) {
    ScopedDecimalMark mark(",");
    const ParseCase cases[] = {
        {"12,5", 12.5},
        {"+12,5", 12.5},
        {"-12,5", -12.5},
        {"12,5e2", 1250},
        {"12,5E+2", 1250},
        {"125e-2", 1.25},
        {"1,5e-0004", Extended(15) / 100000},  // 15 / 10^5, one rounded division: the nearest extended value
        {"1e", 1},
        {"1e+", 1},
        {"1e-", 1},
        {",", 0},
        {",e5", 0},
        {",5", 0.5},
        {"5,", 5},
        {"007", 7},
        {"00,500", 0.5},
        {"0,1", Extended(1) / 10},                        // one division of 1 by 10: the nearest extended value
        {"3,1415", Extended(31415) / 10000},              // likewise 31415 / 10^4
        {"  12,5  ", 12.5},                               // spaces (code 32) around the number are skipped
        {"1234567890123456789", 1234567890123456789ULL},  // 19 digits stay exact
        // 22 digits: the accumulator is rounded at every digit and ends 549 below the text, where
        // the extended value nearest to the text lies 37 below it (exact rational arithmetic).
        // The expected value is 0xf18f39003270ff7c · 2^9.
        {"8911971204003484596773", Extended::FromBits(16383 + 72, 0xf18f39003270ff7cULL)},
        // 1e19 × 1e480 rounds to the nearest extended value of 10^499.
        {"1e0499", calc::NearestPowerOfTen(499)},
        // The exponent reaching 500 stops the reading at the end of the text.
        {"1e500", calc::NearestPowerOfTen(500)},
        {"1e-4999", 0},
    };
    for (const ParseCase& c : cases) ExpectParses(c);
}

TEST(ParseNumber, MinusSignGivesNegativeZero) {
    ScopedDecimalMark mark(",");
    for (const char* text : {"-,", "-0", "-0,000e7", "-1e-4999"}) ExpectParses({text, -0.0});
}

TEST(ParseNumber, RejectsTextsThatAreNoNumberWithTheConvertErrorMessage) {
    ScopedDecimalMark mark(",");
    const std::string texts[] = {
        "",
        "+",
        "-",
        "e5",
        "E5",
        "+e5",
        "12.5",
        "1 000",
        "1,000,5",
        "- 5",
        "5 e3",
        "5e 3",
        "1e+-5",
        "++5",
        "0x10",
        "INF",
        "NAN",
        "12,5л",
        "\t12,5",  // only spaces are skipped here; TrimBlanks removes the rest
        "12,5\n",
        "\xC2\xA0"
        "12,5",  // a no-break space is never a blank
        "12,5\xC2\xA0",
        "\xD9\xA1\xD9\xA2",  // Arabic-Indic digits are no digits
        "1e4999",            // beyond the extended range
        "1e5000",            // the exponent stops at 500, leaving the last "0"
        "1e-5000",
        "0e5000",
        "1" + std::string(4933, '0'),
        // The accumulator overflowed; a power of ten that would bring it back does not save it.
        "1" + std::string(4933, '0') + "e-4933",
        "1" + std::string(4933, '0') + "," + std::string(5200, '0'),
    };
    for (const std::string& text : texts) ExpectFails(text);
}

TEST(ParseNumber, NamesTheTextItWasGivenInTheMessage) {
    ScopedDecimalMark mark(",");
    EXPECT_EQ(Parse("12.5").failure, "'12.5' is not a valid floating point value");
}

TEST(ParseNumber, WithAPeriodMarkTheCommaFails) {
    ScopedDecimalMark mark(".");
    for (const ParseCase& c : {ParseCase{"12.5", 12.5}, ParseCase{".5", 0.5}, ParseCase{"5.", 5},
                               ParseCase{"-1.25e1", -12.5}, ParseCase{"-.", -0.0}})
        ExpectParses(c);
    for (const char* text : {"12,5", ",5", "1,000.5", "1.2.3"}) ExpectFails(text);
}

// A mark that is also a sign or a blank is taken as one where the text begins: blanks and the sign
// are read before the digits and the mark.
TEST(ParseNumber, AMarkThatIsASignOrABlankIsTheMarkOnlyAfterTheDigitsBegin) {
    struct MarkCases {
        const char* mark;
        std::vector<ParseCase> cases;
    };
    const MarkCases table[] = {
        {"-", {{"-5", -5}, {"5-25", 5.25}, {"--5", -0.5}}},
        {"+", {{"+5", 5}, {"5+25", 5.25}, {"++5", 0.5}}},
        {" ", {{" 5", 5}, {"5 25", 5.25}, {"  25 ", 25}}},
    };
    for (const MarkCases& marked : table) {
        ScopedDecimalMark mark(marked.mark);
        SCOPED_TRACE(std::string("mark \"") + marked.mark + "\"");
        for (const ParseCase& c : marked.cases) ExpectParses(c);
    }
}

}  // namespace

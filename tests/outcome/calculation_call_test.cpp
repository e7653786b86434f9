// The one check of a call that parvek-calc, the node module and the page share: the command's name,
// the number of its values and the decimal mark a caller gives.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "calc/decimal_mark.h"
#include "outcome/calculation_call.h"

namespace {

std::string CallErrorOf(std::string_view command, const std::vector<std::string_view>& values, std::string_view mark) {
    try {
        outcome::RunCall(command, values, mark);
    } catch (const outcome::CallError& error) {
        return error.what();
    }
    return {};
}

TEST(CalculationCall, RefusesMarksThatANumberOrTheEyeWouldMisread) {
    const std::string kBadCharacter =
        "the decimal mark cannot be a blank, a digit, a sign, an exponent letter, or a control or format character";
    struct MarkCase {
        std::string mark;
        std::string error;
    };
    const MarkCase cases[] = {
        {"5", kBadCharacter},
        {"0", kBadCharacter},
        {"+", kBadCharacter},
        {"-", kBadCharacter},
        {"e", kBadCharacter},
        {"E", kBadCharacter},
        {" ", kBadCharacter},
        {"\t", kBadCharacter},
        {std::string(1, '\0'), kBadCharacter},
        {"\x7f", kBadCharacter},
        {"\u00a0", kBadCharacter},      // no-break space
        {"\u0085", kBadCharacter},      // next line, a C1 control
        {"\u00ad", kBadCharacter},      // soft hyphen
        {"\u200b", kBadCharacter},      // zero-width space
        {"\u202e", kBadCharacter},      // right-to-left override
        {"\u2028", kBadCharacter},      // line separator
        {"\u3000", kBadCharacter},      // ideographic space
        {"\ufeff", kBadCharacter},      // byte-order mark
        {"\U000e0041", kBadCharacter},  // tag letter
        {"\u0600", kBadCharacter},      // Arabic number sign: the first of a refused range
        {"\u2066", kBadCharacter},      // left-to-right isolate: the first after a gap
        {"\U000e007f", kBadCharacter},  // cancel tag: the last of the tags
        {"", "the decimal mark must be one character"},
        {"..", "the decimal mark must be one character"},
        {"\xd0", "the decimal mark must be one character"},
        {"\xff", "the decimal mark must be one character"},
        {"\xc2\xb7\xc2\xb7", "the decimal mark must be one character"},
    };
    for (const MarkCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.mark));
        EXPECT_EQ(CallErrorOf("rx", {"40", "6"}, c.mark), c.error);
    }
}

TEST(CalculationCall, TakesAnyOtherCharacterAsTheMark) {
    // With the neighbours of refused ranges: U+05FF, U+2065, U+E0080.
    for (const std::string_view mark :
         {",", ".", "'", "\u00b7", "\u066b", "\u23e8", "\U0001f600", "x", "\u05ff", "\u2065", "\U000e0080"}) {
        SCOPED_TRACE(testing::PrintToString(std::string(mark)));
        const std::string value = std::string("1").append(mark).append("5");
        const outcome::CallOutcome call = outcome::RunCall("rx", std::vector<std::string_view>{value, "2"}, mark);
        EXPECT_EQ(call.run.status, outcome::Status::Completed);
        EXPECT_EQ(calc::DecimalMark(), mark);
        ASSERT_EQ(call.run.results.size(), 1u);
        EXPECT_EQ(call.run.results[0].text, std::string("1").append(mark).append("73205080756888"));
    }
}

TEST(CalculationCall, NamesTheCommandAndItsNumberOfValues) {
    EXPECT_EQ(CallErrorOf("vas", {"1"}, "."), "unknown command vas");
    EXPECT_EQ(CallErrorOf("RX", {"40", "6"}, "."), "unknown command RX");
    EXPECT_EQ(CallErrorOf("rx", {"40"}, "."), "rx takes 2 values, not 1");
    EXPECT_EQ(CallErrorOf("q", {}, "."), "q takes 5 values, not 0");
    // The command is checked before the mark, and the mark before the values.
    EXPECT_EQ(CallErrorOf("qq", {}, "5"), "unknown command qq");
    EXPECT_EQ(CallErrorOf("rx", {}, "5").substr(0, 16), "the decimal mark");
}

TEST(CalculationCall, WithoutAMarkKeepsTheOneLoaded) {
    calc::LoadDecimalMark("\u066b");
    const outcome::CallOutcome call = outcome::RunCall("rx", std::vector<std::string_view>{"40", "6"}, std::nullopt);
    EXPECT_EQ(call.run.results.at(0).text, "15\u066b4919333848297");
}

}  // namespace

/*
 * Pins down when a fault message gains a closing stop: the code of the last byte decides, and one
 * above that of '.' (46) gains it. One table walks through codes on both sides of that limit, and
 * a second test passes the messages of three arithmetic exceptions through the same function.
 */
#include <gtest/gtest.h>

#include <string>

#include "calc/exceptions.h"
#include "calc/fault_report_text.h"

namespace {

struct FullStopCase {
    const char* behaviour;
    std::string message;
    std::string shown;
};

TEST(MessageWithFullStop, AddsAStopAfterCodesAboveTheStop) {
    // Codes count, not grammar: '!' is 33 and stays bare, '?' is 63 and gains a stop. The last two
    // rows end in UTF-8 bytes above 127, which a signed char holds as negative numbers, so the
    // comparison must be unsigned.
    const FullStopCase cases[] = {
        {"empty", "", ""},
        {"letter", "Floating point division by zero", "Floating point division by zero."},
        {"full stop", "Done.", "Done."},
        {"closing parenthesis", "f(x)", "f(x)"},
        {"comma", "a,", "a,"},
        {"exclamation mark", "Stop!", "Stop!"},
        {"hyphen-minus", "x-", "x-"},
        {"quotation mark", "say \"", "say \""},
        {"blank", "trailing ", "trailing "},
        {"control character", "tab\t", "tab\t"},
        {"slash, just above", "a/", "a/."},
        {"digit", "error 9", "error 9."},
        {"colon", "value:", "value:."},
        {"question mark", "Why?", "Why?."},
        {"closing bracket", "[1]", "[1]."},
        {"cyrillic letter", "Ошибка Я", "Ошибка Я."},
        {"character of four bytes", "x😀", "x😀."},
    };
    for (const FullStopCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        EXPECT_EQ(calc::MessageWithFullStop(c.message), c.shown);
    }
}

TEST(MessageWithFullStop, GivesTheThreeFaultReportsOfTheCalculations) {
    EXPECT_EQ(calc::MessageWithFullStop(calc::EZeroDivide().Message()), "Floating point division by zero.");
    EXPECT_EQ(calc::MessageWithFullStop(calc::EInvalidOp().Message()), "Invalid floating point operation.");
    EXPECT_EQ(calc::MessageWithFullStop(calc::EOverflow().Message()), "Floating point overflow.");
}

}  // namespace

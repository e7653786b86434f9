/*
 * Checks which separators LoadDecimalMark accepts as the decimal mark and how FormatNumber and
 * ParseNumber then use it. The mark is process-wide and read back through DecimalMark, so each
 * test holds a ScopedDecimalMark that restores the period for the tests after it. Accepted marks
 * are single well-formed UTF-8 characters of one to four bytes; the other separators tried here
 * give a period.
 */
#include <gtest/gtest.h>

#include <string>

#include "calc/decimal_mark.h"
#include "decimal_mark_scope.h"
#include "calc/exceptions.h"
#include "calc/number_text.h"

namespace {

struct SeparatorCase {
    const char* behaviour;
    std::string separator;
    std::string mark;
};

TEST(LoadDecimalMark, TakesOneCharacterOfAnyByteCountAndFallsBackToPeriodOtherwise) {
    // Held for its destructor: the loop below loads marks directly and would otherwise leave the
    // last one in force.
    calc_test::ScopedDecimalMark restore(".");
    const SeparatorCase cases[] = {
        {"comma", ",", ","},
        {"period", ".", "."},
        {"Arabic decimal separator, two bytes", "\xD9\xAB", "\xD9\xAB"},
        {"middle dot, two bytes", "\xC2\xB7", "\xC2\xB7"},
        {"no-break space, two bytes", "\xC2\xA0", "\xC2\xA0"},
        {"one-dot leader, three bytes", "\xE2\x80\xA4", "\xE2\x80\xA4"},
        {"a character beyond the basic plane, four bytes", "\xF0\x9D\x85\x98", "\xF0\x9D\x85\x98"},
        {"empty separator", "", "."},
        {"two characters", ",,", "."},
        {"Arabic letter mark and separator, two characters", "\xD8\x9C\xD9\xAB", "."},
        {"a lone byte above 127 is no character", "\xB7", "."},
        {"a truncated two-byte character", "\xD9", "."},
        {"a lead byte with an ASCII byte after it", "\xD9,", "."},
        {"an overlong form of the period", "\xC0\xAE", "."},
        {"an overlong three-byte form", "\xE0\x80\xAE", "."},
        {"a surrogate half", "\xED\xA0\x80", "."},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "."},
    };
    for (const SeparatorCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        // From either earlier mark, so that a kept old mark cannot pass for the expected one.
        for (const char* before : {",", "\xE2\x80\xA4"}) {
            // The comma case proves little when it starts from a comma, but it must also replace
            // the three-byte mark. For a refused separator, both passes show that the period is
            // set and the earlier mark dropped.
            calc::LoadDecimalMark(before);
            calc::LoadDecimalMark(c.separator);
            EXPECT_EQ(calc::DecimalMark(), c.mark) << "after " << before;
        }
    }
}

TEST(LoadDecimalMark, ANewMarkAppliesToTheNextConversion) {
    calc_test::ScopedDecimalMark mark(",");
    EXPECT_EQ(calc::FormatNumber(0.5), "0,5");
    EXPECT_EQ(calc::ParseNumber("2,5"), 2.5);
    calc::LoadDecimalMark(".");
    EXPECT_EQ(calc::FormatNumber(0.5), "0.5");
    EXPECT_EQ(calc::ParseNumber("2.5"), 2.5);
    // The comma that was read before the change is now refused, so a former mark is not kept as an
    // alternative.
    EXPECT_THROW(calc::ParseNumber("2,5"), calc::EConvertError);
}

// A mark of several bytes is one character in the text: it reads and writes whole, and no part
// of it, nor any other mark, passes for it.
TEST(LoadDecimalMark, AMarkOfSeveralBytesIsReadAndWrittenWhole) {
    for (const std::string mark : {"\xD9\xAB", "\xC2\xB7", "\xF0\x9D\x85\x98"}) {
        SCOPED_TRACE(mark);
        calc_test::ScopedDecimalMark scope(mark);
        const auto withMark = [&](const std::string& before, const std::string& after) {
            return before + mark + after;
        };
        EXPECT_EQ(calc::FormatNumber(0.5), withMark("0", "5"));
        EXPECT_EQ(calc::FormatNumber(-2.5), withMark("-2", "5"));
        // 0.000015 is written with an exponent and 0.0001 without one, so the mark is checked in
        // both layouts. A whole number such as 100 carries no mark.
        EXPECT_EQ(calc::FormatNumber(0.000015), withMark("1", "5E-5"));
        EXPECT_EQ(calc::FormatNumber(0.0001), withMark("0", "0001"));
        EXPECT_EQ(calc::FormatNumber(100), "100");

        EXPECT_EQ(calc::ParseNumber(withMark("12", "5")), 12.5L);
        // Digits may be missing on either side of the mark: "-" and "25e1" around it read as
        // −0.25·10 = −2.5, and the mark alone reads as zero.
        EXPECT_EQ(calc::ParseNumber(withMark("-", "25e1")), -2.5L);
        EXPECT_EQ(calc::ParseNumber(withMark(" 5", " ")), 5);
        EXPECT_EQ(calc::ParseNumber(mark), 0);

        // The first byte by itself is an incomplete character. For the mark C2 B7 the texts below
        // include C2 before "5", and the whole mark followed by a stray B7; neither may pass for a
        // mark.
        const std::string lead = mark.substr(0, 1);
        const std::string failing[] = {
            "12.5", "12,5", withMark("1", "5") + mark, lead + "5", "1" + lead + "5", withMark("1", mark.substr(1)),
        };
        for (const std::string& text : failing) {
            SCOPED_TRACE(text);
            try {
                calc::ParseNumber(text);
                ADD_FAILURE() << "parsed";
            } catch (const calc::EConvertError& error) {
                // The message quotes the text byte for byte, broken characters included.
                EXPECT_EQ(error.Message(), "'" + text + "' is not a valid floating point value");
            }
        }
    }
}

}  // namespace

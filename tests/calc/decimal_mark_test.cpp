#include <gtest/gtest.h>

#include <string>

#include "decimal_mark.h"
#include "decimal_mark_scope.h"
#include "exceptions.h"
#include "number_text.h"

namespace {

struct SeparatorCase {
    const char* behaviour;
    std::string separator;
    char mark;
};

TEST(LoadDecimalMark, TakesASingleByteSeparatorAndFallsBackToPeriodOtherwise) {
    calc_test::ScopedDecimalMark restore(".");
    const SeparatorCase cases[] = {
        {"comma", ",", ','},
        {"period", ".", '.'},
        {"empty separator", "", '.'},
        {"two characters", ",,", '.'},
        {"Arabic decimal separator, two bytes in UTF-8", "\xD9\xAB", '.'},
        {"no-break space, two bytes in UTF-8", "\xC2\xA0", '.'},
        {"a lone byte above 127 is no character", "\xB7", '.'},
    };
    for (const SeparatorCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        // From either earlier mark, so that a kept old mark cannot pass for the expected one.
        for (const char* before : {",", "."}) {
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
    EXPECT_THROW(calc::ParseNumber("2,5"), calc::EConvertError);
}

}  // namespace

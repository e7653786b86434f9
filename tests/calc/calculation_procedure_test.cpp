/*
 * Runs the calculations as a click would and compares everything the window recorded with what the
 * calculation tables expect. A test sets the decimal mark, puts texts into a RecordingWindow,
 * calls RunCalculation and then checks the fault that came back and the ordered list of events:
 * captions written, notices shown, focus moved. The mark is process-wide, so a ScopedDecimalMark
 * lives around the calculations of each test. The tests cover worked examples, empty fields,
 * malformed or out-of-range texts, and a mark that changes between two clicks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calculation_cases.h"
#include "calculation_outcome.h"
#include "decimal_mark_scope.h"
#include "tests/support/recording_window.h"

namespace {

using namespace calc_test;
using namespace test_support;
using calc::InputField;
using calc::ResultField;

// The example results are stored with a comma; this gives the text expected under a period. It
// works on a copy, so the shared table keeps its commas.
std::string WithPeriod(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

// Pairs results[i] with exampleResults[i], so the two lists must be equally long and in the order
// the calculation writes. A swapped or repeated write then shows as a difference between the event
// lists.
std::vector<WindowEvent> ResultEvents(const CalculationCase& calculation, bool periodMark) {
    std::vector<WindowEvent> events;
    for (std::size_t i = 0; i < calculation.results.size(); ++i) {
        const std::string& text = calculation.exampleResults[i];
        events.push_back(CaptionSet(calculation.results[i], periodMark ? WithPeriod(text) : text));
    }
    return events;
}

void ExpectCaptionsKept(const RecordingWindow& window) {
    // Walks the enumerators by value from 0, so ResultField must have no gaps up to Panel10. Value
    // 0 is Panel1, hence the + 1 in the message.
    for (int panel = 0; panel <= static_cast<int>(ResultField::Panel10); ++panel)
        EXPECT_EQ(window.Caption(static_cast<ResultField>(panel)), kOldCaption) << "Panel" << panel + 1;
}

TEST(CalculationProcedure, WorkedExampleWritesEachResultOnceInOrderOnEveryClick) {
    for (const CalculationCase* calculation : kAllCalculations) {
        for (const char* separator : {",", "."}) {
            SCOPED_TRACE(testing::Message() << calculation->name << " with mark " << separator);
            ScopedDecimalMark mark(separator);
            RecordingWindow window;
            // The same input texts serve both marks, so an example input must read alike under a
            // comma and a period; the expected results alone are converted.
            window.SetTexts(calculation->inputs, calculation->exampleInputs);
            for (int click = 1; click <= 2; ++click) {
                // Dropping the first click's events makes the second prove that it writes each
                // result again, although the captions already hold those texts.
                window.ClearEvents();
                EXPECT_EQ(RunCalculation(calculation->run, window).fault, Fault::None);
                EXPECT_EQ(window.Events(), ResultEvents(*calculation, *separator == '.')) << "click " << click;
            }
        }
    }
}

TEST(CalculationProcedure, AnEmptyFieldAnywhereEndsTheCalculationSilently) {
    ScopedDecimalMark mark(",");
    for (const CalculationCase* calculation : kAllCalculations) {
        const std::size_t count = calculation->inputs.size();
        for (std::size_t empty = 0; empty < count; ++empty) {
            SCOPED_TRACE(testing::Message()
                         << calculation->name << ", Edit" << FieldNumber(calculation->inputs[empty]) << " empty");
            // A malformed field before or after the empty one must stay unreported. (assign: GCC 12 warns
            // of an overlapping copy, wrongly, when "x" is assigned here.)
            std::vector<std::string> texts = calculation->exampleInputs;
            // With three fields, empty 0 puts the malformed text in field 2, while empty 1 or 2
            // puts it in field 0, so both orders occur. The empty text is stored last so that it
            // wins if both indexes are the same.
            texts[empty == 0 ? count - 1 : 0].assign(1, 'x');
            texts[empty] = "";
            RecordingWindow window;
            window.FillCaptions(kOldCaption);
            window.SetTexts(calculation->inputs, texts);
            EXPECT_EQ(RunCalculation(calculation->run, window).fault, Fault::None);
            EXPECT_EQ(window.Events(), std::vector<WindowEvent>{});
            ExpectCaptionsKept(window);
        }
    }
}

TEST(CalculationProcedure, InputErrorShowsTheFirstBadFieldUntrimmedAndFocusesIt) {
    ScopedDecimalMark mark(",");
    for (const CalculationCase* calculation : kAllCalculations) {
        for (std::size_t bad = 0; bad < calculation->inputs.size(); ++bad) {
            const InputField field = calculation->inputs[bad];
            SCOPED_TRACE(testing::Message() << calculation->name << ", Edit" << FieldNumber(field) << " bad");
            std::vector<std::string> texts = calculation->exampleInputs;
            // The blanks on both sides show whether the notice quotes the field as typed or a
            // trimmed copy of it.
            texts[bad] = " 1x ";
            for (std::size_t later = bad + 1; later < texts.size(); ++later) texts[later] = "also bad";
            RecordingWindow window;
            window.FillCaptions(kOldCaption);
            window.SetTexts(calculation->inputs, texts);

            const Outcome outcome = RunCalculation(calculation->run, window);
            EXPECT_EQ(outcome.fault, Fault::None);
            EXPECT_EQ(outcome.pendingFlags, 0);
            // The blank after "Ошибка" comes from the field's text, since the prefix has none of
            // its own. The notice must come before the focus move.
            EXPECT_EQ(window.Events(), (std::vector{NoticeShown("Ошибка 1x "), FocusMoved(field)}));
            ExpectCaptionsKept(window);

            // An input error must leave nothing behind: once the texts are corrected, the same
            // window gives the full list of results.
            window.ClearEvents();
            window.SetTexts(calculation->inputs, calculation->exampleInputs);
            RunCalculation(calculation->run, window);
            EXPECT_EQ(window.Events(), ResultEvents(*calculation, false)) << "the next click";
        }
    }
}

TEST(CalculationProcedure, TextsThatGiveNoDoubleAreInputErrorsOfTheirField) {
    ScopedDecimalMark mark(",");
    // "12.5" fails because the mark is a comma, and the no-break space is not among the characters
    // trimmed. Its literal is split before "20" because a hex escape would otherwise take those
    // digits as its own.
    const std::string texts[] = {
        "1e400",  // parses in the extended format, overflows the store to double
        "-1e400",
        "1,79769313486232E308",  // the text of the largest double, rounded up past it
        "1e4999",
        "   ",  // blanks pass the empty test, then trim to nothing
        "\t",
        "20л",
        "20 л",
        "12.5",
        "\xC2\xA0"
        "20",
        "20\xC2\xA0",
        "1 000",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE("Edit12 \"" + text + "\"");
        RecordingWindow window;
        window.FillCaptions(kOldCaption);
        window.SetTexts(kVasByBoxVolume.inputs, {"32", "50", text});
        const Outcome outcome = RunCalculation(kVasByBoxVolume.run, window);
        EXPECT_EQ(outcome.fault, Fault::None);
        // A text such as 1e400 overflows on its way to a double, and that flag must not stay
        // raised after the error has been reported.
        EXPECT_EQ(outcome.pendingFlags, 0);
        EXPECT_EQ(window.Events(), (std::vector{NoticeShown("Ошибка" + text), FocusMoved(InputField::Edit12)}));
        ExpectCaptionsKept(window);
    }
}

struct AcceptedCase {
    const char* behaviour;
    std::vector<std::string> inputs;  // Rmax and Re of the Rx calculation
    std::string rx;
};

TEST(CalculationProcedure, ValuesAtTheEndsOfTheDoubleRangeAndTrimmedTextsAreAccepted) {
    ScopedDecimalMark mark(",");
    // The expected text is √(Rmax·Re): 40 and 6 give √240 ≈ 15.49. In the subnormal case the
    // product is about 1e-620, far below the smallest double, so it has to be held in a wider
    // range for the root to come back as 1e-310.
    const AcceptedCase cases[] = {
        {"1e-400 reads as zero", {"1e-400", "4"}, "0"},
        // The double nearest to 1e-310 is the subnormal 9.9999999999999969449E-311.
        {"1e-310 stays a subnormal double", {"1e-310", "1e-310"}, "9,99999999999997E-311"},
        // √1.7976931348623157081E308 = 1.3407807929942596355E154
        {"the largest double reads", {"1,7976931348623157e308", "1"}, "1,34078079299426E154"},
        {"blanks and control characters around are trimmed", {"\t 40\r\n", " 6 "}, "15,4919333848297"},
        {"negative zero has a square root", {"-0", "6"}, "0"},
    };
    for (const AcceptedCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        RecordingWindow window;
        window.SetTexts(kRx.inputs, c.inputs);
        EXPECT_EQ(RunCalculation(kRx.run, window).fault, Fault::None);
        EXPECT_EQ(window.Events(), std::vector{CaptionSet(ResultField::Panel6, c.rx)});
    }
}

TEST(CalculationProcedure, ReadsAndWritesWithTheMarkInForceAtTheClick) {
    ScopedDecimalMark period(".");
    RecordingWindow window;
    // The result is ((50/32)² − 1)·20 = 1.44140625·20 = 28.828125, which is exact in binary, so no
    // rounding blurs the comparison.
    window.SetTexts(kVasByBoxVolume.inputs, {"32.0", "50", "20"});
    RunCalculation(kVasByBoxVolume.run, window);
    EXPECT_EQ(window.Caption(ResultField::Panel10), "28.828125");

    // Changes the mark inside the scope; the scope's destructor still puts the period back at the
    // end.
    calc::LoadDecimalMark(",");
    window.ClearEvents();
    RunCalculation(kVasByBoxVolume.run, window);
    EXPECT_EQ(window.Events(), (std::vector{NoticeShown("Ошибка32.0"), FocusMoved(InputField::Edit10)}));
    EXPECT_EQ(window.Caption(ResultField::Panel10), "28.828125") << "a shown text keeps its mark";

    // Edit10 alone is retyped. The other two fields keep 50 and 20, which hold no mark and read
    // the same either way.
    window.SetTexts({InputField::Edit10}, {"32,0"});
    RunCalculation(kVasByBoxVolume.run, window);
    EXPECT_EQ(window.Caption(ResultField::Panel10), "28,828125");
}

}  // namespace

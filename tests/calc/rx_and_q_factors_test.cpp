/*
 * Runs two calculations against tables that give the inputs, the texts written before the run
 * stops and the fault that stops it. ExpectSteps checks each row, so the number of written texts
 * shows how far the run got. The last test drives the windows directly, to show that neither
 * calculation writes the other's fields.
 */
#include <gtest/gtest.h>

#include "calculation_cases.h"
#include "calculation_outcome.h"
#include "decimal_mark_scope.h"
#include "tests/support/recording_window.h"
#include "result_steps_check.h"

namespace {

using namespace calc_test;
using namespace test_support;
using calc::ResultField;

// Inputs are Rmax, Re.
TEST(Rx, OppositeSignsAreInvalidAndOtherInputsGiveTheRoot) {
    // The signs matter through the product: -40 · -6 = 240 has the root 15,49..., while a single
    // negative input leaves a negative number under the root.
    const StepCase cases[] = {
        {"Re negative", {"40", "-6"}, {}, Fault::InvalidOp},
        {"Rmax negative", {"-40", "6"}, {}, Fault::InvalidOp},
        {"Re = 0 gives zero", {"40", "0"}, {"0"}, Fault::None},
        {"Rmax = Re gives Rmax exactly", {"7,3", "7,3"}, {"7,3"}, Fault::None},
        {"both negative gives the root of the product", {"-40", "-6"}, {"15,4919333848297"}, Fault::None},
    };
    for (const StepCase& c : cases) ExpectSteps(kRx, c);
}

// Inputs are Rmax, Re, Fs, F1, F2. Texts of written fields from exact rational arithmetic as in
// calculation_cases.h.
TEST(QFactors, FaultsStopAtTheirStepAndKeepTheLaterFields) {
    // The rows fit R0 = Rmax / Re, Qms = Fs · √R0 / (F2 - F1), Qes = Qms / (R0 - 1) and Qts = Qms
    // / R0, taken in that order. R0 has no field, so a stop at R0 or Qms leaves no text, one at
    // Qes leaves one and one at Qts two. R0 is held to the double range: 1e-300 / 1e300 becomes 0,
    // Qms is then 0 and Qts is 0 / 0.
    const StepCase cases[] = {
        {"Re = 0 with Rmax != 0 divides by zero at R0", {"40", "0", "32", "25", "41"}, {}, Fault::ZeroDivide},
        {"Re = Rmax = 0 is invalid at R0", {"0", "0", "32", "25", "41"}, {}, Fault::InvalidOp},
        {"Rmax / Re beyond the double range overflows at R0",
         {"1e300", "1e-300", "32", "25", "41"},
         {},
         Fault::Overflow},
        {"Rmax and Re of opposite signs are invalid at Qms", {"40", "-6", "32", "25", "41"}, {}, Fault::InvalidOp},
        {"F2 = F1 with Fs = 0 is invalid at Qms", {"40", "6", "0", "30", "30"}, {}, Fault::InvalidOp},
        {"F2 = F1 with Fs != 0 divides by zero at Qms", {"40", "6", "32", "30", "30"}, {}, Fault::ZeroDivide},
        {"a huge Fs overflows at Qms", {"40", "6", "1e308", "1", "2"}, {}, Fault::Overflow},
        {"Rmax = Re divides by zero at Qes", {"6", "6", "32", "25", "41"}, {"2"}, Fault::ZeroDivide},
        {"Rmax = Re with Fs = 0 is invalid at Qes", {"6", "6", "0", "25", "41"}, {"0"}, Fault::InvalidOp},
        // R0 = 1 + 2^-52, so Qes = Qms · 2^52
        {"R0 just above 1 overflows at Qes",
         {"1,0000000000000002", "1", "1e300", "0", "1"},
         {"1E300"},
         Fault::Overflow},
        // Qes = 0 / (0 - 1) is a negative zero, shown as 0
        {"Rmax = 0 is invalid at Qts", {"0", "6", "32", "25", "41"}, {"0", "0"}, Fault::InvalidOp},
        {"Rmax / Re too small for a double is invalid at Qts",
         {"1e-300", "1e300", "32", "25", "41"},
         {"0", "0"},
         Fault::InvalidOp},
        {"a tiny R0 overflows at Qts", {"1e-300", "1", "1e200", "0", "1"}, {"1E50", "-1E50"}, Fault::Overflow},
    };
    for (const StepCase& c : cases) ExpectSteps(kQFactors, c);
}

TEST(QFactors, F2BelowF1GivesNegativeFactorsWithoutFault) {
    // √(40 / 6) · 32 / -16 is about -5,164; dividing that by 5,667 and by 6,667 gives the other
    // two factors.
    ExpectSteps(kQFactors, {"F2 below F1",
                            {"40", "6", "32", "41", "25"},
                            {"-5,16397779494322", "-0,911290199107627", "-0,774596669241483"},
                            Fault::None});
}

TEST(RxAndQFactors, EachButtonWritesOnlyItsOwnFields) {
    ScopedDecimalMark mark(",");
    RecordingWindow window;
    window.FillCaptions(kOldCaption);
    window.SetTexts(kRx.inputs, kRx.exampleInputs);
    RunCalculation(kQFactors.run, window);
    EXPECT_EQ(window.Events(), std::vector<WindowEvent>{}) << "Q ? with only Rmax and Re filled";
    RunCalculation(kRx.run, window);
    EXPECT_EQ(window.Events(), std::vector{CaptionSet(ResultField::Panel6, kRx.exampleResults[0])});

    // A fresh window starts with no events. In the first one the Rx caption would still be in the
    // list, and the comparison below, which covers the whole list in writing order, would fail.
    RecordingWindow qWindow;
    qWindow.FillCaptions(kOldCaption);
    qWindow.SetTexts(kQFactors.inputs, kQFactors.exampleInputs);
    RunCalculation(kQFactors.run, qWindow);
    EXPECT_EQ(qWindow.Events(), (std::vector{CaptionSet(ResultField::Panel7, kQFactors.exampleResults[0]),
                                             CaptionSet(ResultField::Panel8, kQFactors.exampleResults[1]),
                                             CaptionSet(ResultField::Panel9, kQFactors.exampleResults[2])}));
    EXPECT_EQ(qWindow.Caption(ResultField::Panel6), kOldCaption);
}

}  // namespace

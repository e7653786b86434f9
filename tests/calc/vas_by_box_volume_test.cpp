/*
 * Runs the box volume calculation on input texts and compares the result text and the fault
 * through ExpectSteps. One test holds inputs that end in a fault with no result, the other unusual
 * inputs that still give one.
 */
#include <gtest/gtest.h>

#include "calculation_cases.h"
#include "result_steps_check.h"

namespace {

using namespace calc_test;

// Inputs are Fs, Fc, Vb.
TEST(VasByBoxVolume, FaultsKeepTheOldText) {
    // Vas is (Fc² / Fs² - 1) · Vb. With Fs = 0 the division is 2500 / 0 or 0 / 0, hence two
    // different faults; 3 · 1e308 and 1e400 / 1e-400 are beyond the double range.
    const StepCase cases[] = {
        {"Fs = 0 with Fc != 0 divides by zero", {"0", "50", "20"}, {}, Fault::ZeroDivide},
        {"Fs = Fc = 0 is invalid", {"0", "0", "20"}, {}, Fault::InvalidOp},
        {"a very large Vb overflows", {"1", "2", "1e308"}, {}, Fault::Overflow},
        {"a very high Fc / Fs overflows", {"1e-200", "1e200", "1"}, {}, Fault::Overflow},
    };
    for (const StepCase& c : cases) ExpectSteps(kVasByBoxVolume, c);
}

// Squaring drops the signs, so -32 and 50 give (2500 / 1024 - 1) · 20 = 28.828125 as well.
TEST(VasByBoxVolume, UnusualButValidInputsComputeWithoutFault) {
    const StepCase cases[] = {
        {"Fc = Fs gives zero", {"32", "32", "20"}, {"0"}, Fault::None},
        // (1024 / 2500 - 1) · 20 = -11.807999999999999829 after the roundings
        {"Fc below Fs gives a negative Vas", {"50", "32", "20"}, {"-11,808"}, Fault::None},
        {"a negative Fs gives the result of its magnitude", {"-32", "50", "20"}, {"28,828125"}, Fault::None},
        {"a negative Fc gives the result of its magnitude", {"32", "-50", "20"}, {"28,828125"}, Fault::None},
        // Vas = 0.19137817327093747943; squaring Fc / Fs instead would show 0,191378173270938.
        {"the squares are divided, not the ratio squared",
         {"49", "49,2338801", "20"},
         {"0,191378173270937"},
         Fault::None},
        {"Vb = 0 gives zero", {"32", "50", "0"}, {"0"}, Fault::None},
    };
    for (const StepCase& c : cases) ExpectSteps(kVasByBoxVolume, c);
}

}  // namespace

#include <gtest/gtest.h>

#include "calculation_cases.h"
#include "result_steps_check.h"

namespace {

using namespace calc_test;

// Inputs are D, Fs, M, Fm. Texts of written fields from exact rational arithmetic as in
// calculation_cases.h.
TEST(VasByAddedMass, FaultsStopAtTheirStepAndKeepTheLaterFields) {
    const StepCase cases[] = {
        {"D above 1.5e157 overflows at Sd", {"1e158", "50", "10", "40"}, {}, Fault::Overflow},
        {"Fs = Fm with M != 0 divides by zero at Mms", {"100", "40", "10", "40"}, {"0,00785375"}, Fault::ZeroDivide},
        {"Fs = -Fm with M != 0 divides by zero at Mms", {"100", "-40", "10", "40"}, {"0,00785375"}, Fault::ZeroDivide},
        {"Fs = Fm with M = 0 is invalid at Mms", {"100", "40", "0", "40"}, {"0,00785375"}, Fault::InvalidOp},
        {"Fs close to Fm with a large M overflows at Mms",
         {"100", "1,0000000001", "1e300", "1"},
         {"0,00785375"},
         Fault::Overflow},
        {"D above 6.4e105 overflows at Sd15",
         {"1e106", "50", "10", "40"},
         {"7,85375E205", "17,7777777777778"},
         Fault::Overflow},
        {"D = 1e105 overflows at Mmd",
         {"1e105", "50", "10", "40"},
         {"7,85375E203", "17,7777777777778"},
         Fault::Overflow},
        {"Fs = 0 divides by zero at Vas",
         {"100", "0", "10", "40"},
         {"0,00785375", "-10", "-10,40020586948"},
         Fault::ZeroDivide},
        {"Fs = 0 with Sd = 0 is invalid at Vas", {"0", "0", "10", "40"}, {"0", "-10", "-10"}, Fault::InvalidOp},
        {"D = 0 with M = 0 is invalid at Vas", {"0", "50", "0", "40"}, {"0", "0", "0"}, Fault::InvalidOp},
        // Sd15 of D = 10387 has 42 significant bits, so M = 1725 · Sd15 is a double and Mms = M / 3
        // equals 575 · Sd15 exactly.
        {"Mmd = 0 with Sd != 0 divides by zero at Vas",
         {"10387", "2", "1345473,3602582768", "1"},
         {"84,733927328375", "448491,120086092", "0"},
         Fault::ZeroDivide},
        {"a tiny Fs overflows at Vas",
         {"100", "1e-160", "10", "1"},
         {"0,00785375", "-10", "-10,40020586948"},
         Fault::Overflow},
        {"Mms - Mmd beyond the double range overflows at Mair",
         {"8,6e104", "41", "8e306", "40"},
         {"5,8086335E203", "1,58024691358025E308", "-9,65286531599238E307", "-7,47959728512603E105"},
         Fault::Overflow},
    };
    for (const StepCase& c : cases) ExpectSteps(kVasByAddedMass, c);
}

// Fs ÷ Fm is the first division of the Mms step, so a zero Fm faults there, before Mms is stored.
TEST(VasByAddedMass, ZeroFmFaultsAtMms) {
    const StepCase cases[] = {
        {"Fm = 0 with Fs != 0 divides by zero at Mms", {"100", "50", "10", "0"}, {"0,00785375"}, Fault::ZeroDivide},
        {"Fs = Fm = 0 is invalid at Mms", {"100", "0", "10", "0"}, {"0,00785375"}, Fault::InvalidOp},
    };
    for (const StepCase& c : cases) ExpectSteps(kVasByAddedMass, c);
}

TEST(VasByAddedMass, UnusualButValidInputsComputeWithoutFault) {
    const StepCase cases[] = {
        {"Fm above Fs gives negative Mms, Mmd and Vas",
         {"100", "40", "10", "50"},
         {"0,00785375", "-27,7777777777778", "-28,1779836472577", "-4,9212845296507", "0,400205869479965"},
         Fault::None},
        {"a small added mass gives negative Mmd and Vas",
         {"100", "50", "0,1", "40"},
         {"0,00785375", "0,177777777777778", "-0,222428091702187", "-399,005356386499", "0,400205869479965"},
         Fault::None},
        {"D = 0 gives Mmd = Mms and zero Vas and Mair",
         {"0", "50", "10", "40"},
         {"0", "17,7777777777778", "17,7777777777778", "0", "0"},
         Fault::None},
        // Mmd keeps only the bits of 575 · Sd15 that fit beside Mms = 1e10, and Mair shows what is left:
        // 575 · Sd15 itself would be 0.400205869479965.
        {"Mair is the difference Mms - Mmd",
         {"100", "50", "5625000000", "40"},
         {"0,00785375", "10000000000", "9999999999,59979", "8,87500000035518E-9", "0,400205612182617"},
         Fault::None},
        // Sd = 0.16664086506533748455; with 3.1415 taken as a double it would be ...3375123 and
        // show as 0,166640865065338.
        {"3.1415 enters as its nearest extended value",
         {"460,63", "50", "10", "40"},
         {"0,166640865065337", "17,7777777777778", "-21,3369319676995", "-1872,60106785575", "39,1147097454773"},
         Fault::None},
        {"a negative D gives the results of its magnitude",
         {"-100", "50", "10", "40"},
         kVasByAddedMass.exampleResults,
         Fault::None},
    };
    for (const StepCase& c : cases) ExpectSteps(kVasByAddedMass, c);
}

}  // namespace

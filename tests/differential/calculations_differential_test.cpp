/*
 * Runs the engine and the reference model on the same random field texts and reports each case
 * where their windows or faults differ. Every calculation is one test parameter with its own
 * random stream; a case draws a decimal mark, then the texts, runs both sides and compares the
 * recorded events. Mismatches go to a MismatchLog with the inputs needed to repeat them, and the
 * reference's outcome is tallied to show what the random inputs reached.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "differential_settings.h"
#include "engine_calculation.h"
#include "mismatch_log.h"
#include "random_calculation_inputs.h"
#include "reference_calculations.h"
#include "window_events.h"

namespace differential {
namespace {

// The edits are the one-based numbers of the fields to quote in a mismatch report; they do not
// influence the run.
struct CalculationCase {
    Calculation calculation;
    const char* name;
    std::vector<int> edits;
};

std::string OutcomeKind(const CalculationRun& run) {
    // Indexed by the numeric value of Fault, so the order here must follow that enum.
    static constexpr const char* kFaults[] = {"", "EZeroDivide", "EInvalidOp", "EOverflow", "other exception"};
    if (run.fault != Fault::None) {
        return std::string(kFaults[static_cast<int>(run.fault)]) + " after " + std::to_string(run.events.size()) +
               " results";
    }
    // Reached only without a fault, so an empty list means that the calculation returned before it
    // showed anything.
    if (run.events.empty()) return "stopped by an empty field";
    if (run.events.front().kind == WindowEvent::Kind::Notice) return "input errors";
    return "complete";
}

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the parameter.
void PrintTo(const CalculationCase& param, std::ostream* out) { *out << param.name; }

class CalculationDifferential : public testing::TestWithParam<CalculationCase> {};

// Same texts in the same panels in the same order, the same notice and focus, the same fault.
TEST_P(CalculationDifferential, RandomFieldsGiveTheReferenceWindowAndFault) {
    const CalculationCase& param = GetParam();
    RandomNumberTexts random(PropertySeed(10 + static_cast<int>(param.calculation)));
    MismatchLog log(param.name);
    log.RunCases(Settings().casesPerProperty, [&](long long) {
        const char mark = random.Mark();
        const FieldTexts texts = RandomCalculationInputs(random, param.calculation, mark);
        const EngineRun got = EngineCalculate(param.calculation, texts, std::string(1, mark));
        const CalculationRun expected = ReferenceCalculate(param.calculation, texts, std::string(1, mark));
        log.Tally(OutcomeKind(expected));
        // A fault or an input error must leave the floating-point state clean for the next click.
        const bool endedEarly = got.run.fault != Fault::None ||
                                (!got.run.events.empty() && got.run.events.back().kind == WindowEvent::Kind::Focus);
        // Flags count only after an early end: a completed calculation may leave some raised, such
        // as inexact, without failing the case.
        const bool flagsLeft = endedEarly && got.pendingFlags != 0;
        if (got.run != expected || flagsLeft) {
            std::string inputs;
            for (const int edit : param.edits)
                inputs += "Edit" + std::to_string(edit) + "=" + Quoted(texts[edit - 1]) + " ";
            log.Add("mark '" + std::string(1, mark) + "' " + inputs + "\n  expected: " + Describe(expected) +
                    "\n  got:      " + Describe(got.run) +
                    (flagsLeft ? " (flags " + std::to_string(got.pendingFlags) + " left pending)" : ""));
        }
    });
}

// Test names cannot hold the spaces and brackets of param.name, so a plain identifier is chosen by
// the enum's numeric value.
std::string CaseName(const testing::TestParamInfo<CalculationCase>& info) {
    static constexpr const char* kNames[] = {"VasByAddedMass", "Rx", "QFactors", "VasByBoxVolume"};
    return kNames[static_cast<int>(info.param.calculation)];
}

INSTANTIATE_TEST_SUITE_P(
    AllCalculations, CalculationDifferential,
    testing::Values(CalculationCase{Calculation::VasByAddedMass, "BitBtn1Click (Vas by added mass)", {1, 2, 3, 4}},
                    CalculationCase{Calculation::Rx, "BitBtn2Click (Rx)", {5, 6}},
                    CalculationCase{Calculation::QFactors, "BitBtn3Click (Q factors)", {5, 6, 7, 8, 9}},
                    CalculationCase{Calculation::VasByBoxVolume, "BitBtn4Click (Vas by box volume)", {10, 11, 12}}),
    CaseName);

}  // namespace
}  // namespace differential

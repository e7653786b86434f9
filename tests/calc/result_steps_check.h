// Checks one run of a calculation against a row of its step table: which result fields got
// which new texts, which kept their old ones, and which fault left the calculation.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculation_cases.h"
#include "calculation_outcome.h"
#include "decimal_mark_scope.h"
#include "tests/support/recording_window.h"

namespace calc_test {

struct StepCase {
    const char* behaviour;
    std::vector<std::string> inputs;
    // New texts of the leading result fields; the fields after these keep their old texts.
    std::vector<std::string> written;
    Fault fault;
};

inline void ExpectSteps(const CalculationCase& calculation, const StepCase& row) {
    SCOPED_TRACE(row.behaviour);
    ScopedDecimalMark mark(",");
    test_support::RecordingWindow window;
    window.FillCaptions(test_support::kOldCaption);
    window.SetTexts(calculation.inputs, row.inputs);

    const Outcome outcome = RunCalculation(calculation.run, window);

    EXPECT_EQ(outcome.fault, row.fault);
    EXPECT_EQ(outcome.message, MessageOf(row.fault));
    std::vector<test_support::WindowEvent> expected;
    for (std::size_t i = 0; i < row.written.size(); ++i)
        expected.push_back(test_support::CaptionSet(calculation.results[i], row.written[i]));
    EXPECT_EQ(window.Events(), expected);
    for (std::size_t i = row.written.size(); i < calculation.results.size(); ++i)
        EXPECT_EQ(window.Caption(calculation.results[i]), test_support::kOldCaption)
            << "Panel" << test_support::FieldNumber(calculation.results[i]);
    if (row.fault == Fault::None) return;

    // A fault leaves nothing behind: no pending flag, and the next click computes as usual.
    EXPECT_EQ(outcome.pendingFlags, 0);
    window.SetTexts(calculation.inputs, calculation.exampleInputs);
    EXPECT_EQ(RunCalculation(calculation.run, window).fault, Fault::None);
    for (std::size_t i = 0; i < calculation.results.size(); ++i)
        EXPECT_EQ(window.Caption(calculation.results[i]), calculation.exampleResults[i]) << "after the fault";
}

}  // namespace calc_test

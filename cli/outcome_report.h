// What parvek-calc prints for one run: the results written, as lines or as one JSON object, and the
// text that says why a run did not complete.
#pragma once

#include <string>

#include "calculation_command.h"
#include "calculation_run.h"

namespace cli {

// One line "key<TAB>text" per result written, in the order written.
void AppendResultLines(std::string& out, const CalculationCommand& command, const RunOutcome& outcome);

// One line with one JSON object: the results written, then "input_error", "fault" or "empty_value".
void AppendResultJson(std::string& out, const CalculationCommand& command, const RunOutcome& outcome);

// The notice, the fault report's text, or which value is empty; empty for a completed run.
std::string OutcomeText(const CalculationCommand& command, const RunOutcome& outcome);

// The line for standard error, "key: notice" for an input error; empty for a completed run.
std::string OutcomeErrorLine(const CalculationCommand& command, const RunOutcome& outcome);

int ExitStatusOf(RunEnd end);

}  // namespace cli

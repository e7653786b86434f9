// What parvek-calc prints for one run: the results written, as lines or as one JSON object, and the
// text that says why a run did not complete.
#pragma once

#include <string>
#include <string_view>

#include "calculation_command.h"
#include "calculation_run.h"

namespace outcome {

// One result as a line "key<TAB>text".
void AppendResultLine(std::string& out, std::string_view key, std::string_view text);

// One such line per result written, in the order written.
void AppendResultLines(std::string& out, const CalculationCommand& command, const RunOutcome& outcome);

// How the run ended, as --json names it: "completed", "input_error", "fault" or "empty_value".
std::string_view StatusName(RunEnd end);

// The members --json writes for a run, after what `out` holds: "status"; "results", each result written
// as {"text": its text, "value": its number}, in the order written; then, for a run that did not
// complete, the member named by its status.
void AppendOutcomeJsonMembers(std::string& out, const CalculationCommand& command, const RunOutcome& outcome);

// One line with one JSON object holding the run's members.
void AppendResultJson(std::string& out, const CalculationCommand& command, const RunOutcome& outcome);

// The notice, the fault report's text, or which value is empty; empty for a completed run.
std::string OutcomeText(const CalculationCommand& command, const RunOutcome& outcome);

// Why the run did not complete, as standard error says it: "key: notice" for an input error, else
// OutcomeText; empty for a completed run.
std::string OutcomeFailure(const CalculationCommand& command, const RunOutcome& outcome);

}  // namespace outcome

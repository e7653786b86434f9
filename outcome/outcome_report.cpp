#include "outcome_report.h"

#include "json_object.h"
#include "json_text.h"

namespace outcome {

void AppendResultLine(std::string& out, std::string_view key, std::string_view text) {
    out += key;
    out += '\t';
    out += text;
    out += '\n';
}

void AppendResultLines(std::string& out, const CalculationCommand& command, const RunOutcome& outcome) {
    for (const auto& [result, text] : outcome.written) AppendResultLine(out, command.results[result].key, text);
}

std::string_view StatusName(RunEnd end) {
    switch (end) {
    case RunEnd::Completed: return "completed";
    case RunEnd::InputError: return "input_error";
    case RunEnd::Fault: return "fault";
    case RunEnd::EmptyValue: return "empty_value";
    }
    return {};
}

void AppendOutcomeJsonMembers(std::string& out, const CalculationCommand& command, const RunOutcome& outcome) {
    const std::string_view status = StatusName(outcome.end);
    AppendJsonMember(out, "status");
    AppendJsonString(out, status);
    AppendJsonMember(out, "results");
    out += '{';
    for (const auto& [result, text] : outcome.written) {
        AppendJsonResult(out, command.results[result].key, text);
    }
    out += '}';
    const std::string_view field = command.inputs[outcome.input].key;
    switch (outcome.end) {
    case RunEnd::Completed: break;
    case RunEnd::InputError: AppendJsonObject(out, status, {{"field", field}, {"message", outcome.message}}); break;
    case RunEnd::Fault:
        AppendJsonObject(out, status, {{"class", outcome.faultClass}, {"message", outcome.message}});
        break;
    case RunEnd::EmptyValue: AppendJsonObject(out, status, {{"field", field}}); break;
    }
}

void AppendResultJson(std::string& out, const CalculationCommand& command, const RunOutcome& outcome) {
    out += '{';
    AppendOutcomeJsonMembers(out, command, outcome);
    out += "}\n";
}

std::string OutcomeText(const CalculationCommand& command, const RunOutcome& outcome) {
    switch (outcome.end) {
    case RunEnd::Completed: return {};
    case RunEnd::InputError:
    case RunEnd::Fault: return outcome.message;
    case RunEnd::EmptyValue: return "no value for " + std::string(command.inputs[outcome.input].key);
    }
    return {};
}

std::string OutcomeFailure(const CalculationCommand& command, const RunOutcome& outcome) {
    if (outcome.end == RunEnd::Completed) return {};
    std::string failure;
    if (outcome.end == RunEnd::InputError) failure = std::string(command.inputs[outcome.input].key) + ": ";
    return failure + OutcomeText(command, outcome);
}

}  // namespace outcome

#include "outcome_report.h"

#include <initializer_list>
#include <utility>

#include "calc/decimal_mark.h"
#include "json_number.h"
#include "json_text.h"

namespace outcome {

namespace {
// A member's name; a comma before it unless it is the object's first.
void AppendJsonMember(std::string& out, std::string_view name) {
    if (out.back() != '{') out += ", ";
    AppendJsonString(out, name);
    out += ": ";
}

// A member whose value is an object of strings.
void AppendJsonObject(std::string& out, std::string_view name,
                      std::initializer_list<std::pair<std::string_view, std::string_view>> members) {
    AppendJsonMember(out, name);
    out += '{';
    for (const auto& [member, text] : members) {
        AppendJsonMember(out, member);
        AppendJsonString(out, text);
    }
    out += '}';
}
}  // namespace

void AppendResultLines(std::string& out, const CalculationCommand& command, const RunOutcome& outcome) {
    for (const auto& [result, text] : outcome.written) {
        out += command.results[result].key;
        out += '\t';
        out += text;
        out += '\n';
    }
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
        AppendJsonMember(out, command.results[result].key);
        out += '{';
        AppendJsonMember(out, "text");
        AppendJsonString(out, text);
        AppendJsonMember(out, "value");
        AppendJsonNumber(out, text, calc::DecimalMark());
        out += '}';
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

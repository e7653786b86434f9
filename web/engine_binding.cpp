// The engine's C entry points for JavaScript (engine_api.js wraps them): one calculation as
// parvek-calc --json prints it, and the mark the window takes from a locale's separator.
#include <string>
#include <string_view>
#include <vector>

#include "calculation_command.h"
#include "calculation_run.h"
#include "decimal_mark.h"
#include "outcome_report.h"

namespace {
// The last answer or error text; JavaScript reads it before the next call.
std::string answer;
}  // namespace

extern "C" {

// The JSON object of one run of the command on count value texts with that decimal mark, or null
// when the call itself is wrong (no such command, a wrong count, a mark of other than one
// character); parvek_last_error then says why.
const char* parvek_calculate(const char* commandName, const char* const* values, int count, const char* mark) {
    const cli::CalculationCommand* command = cli::FindCalculationCommand(commandName);
    answer.clear();
    if (command == nullptr) {
        answer = "no calculation named \"" + std::string(commandName) + '"';
        return nullptr;
    }
    if (count < 0 || static_cast<std::size_t>(count) != command->inputs.size()) {
        answer = std::string(command->name) + " takes " + std::to_string(command->inputs.size()) + " values";
        return nullptr;
    }
    calc::LoadDecimalMark(mark);
    if (calc::DecimalMark() != mark) {
        answer = "the decimal mark must be exactly one character";
        return nullptr;
    }
    const std::vector<std::string_view> texts(values, values + count);
    cli::CalculationRun run(*command);
    cli::AppendResultJson(answer, *command, run.Run(texts));
    return answer.c_str();
}

const char* parvek_last_error() { return answer.c_str(); }

const char* parvek_decimal_mark(const char* separator) {
    calc::LoadDecimalMark(separator);
    answer = calc::DecimalMark();
    return answer.c_str();
}

}  // extern "C"

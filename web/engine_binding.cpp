// The engine's C entry points for JavaScript (engine_api.js wraps them): one calculation as
// parvek-calc --json prints it, and the mark the window takes from a locale's separator.
#include <cstddef>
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

// The JSON object of one run of a command on its value texts with a decimal mark, or null when the
// call itself is wrong (no such command, a wrong count, a mark of other than one character);
// parvek_last_error then says why. texts[i] has lengths[i] bytes of UTF-8, NULs included: the
// command, the mark, then the count - 2 values.
const char* parvek_calculate(const char* const* texts, const std::size_t* lengths, int count) {
    answer.clear();
    if (count < 2) {
        answer = "a command and a mark are needed";
        return nullptr;
    }
    const std::string_view commandName(texts[0], lengths[0]);
    const std::string_view mark(texts[1], lengths[1]);
    const std::vector<std::string_view> values = [&] {
        std::vector<std::string_view> list;
        for (int i = 2; i < count; ++i) list.emplace_back(texts[i], lengths[i]);
        return list;
    }();
    const cli::CalculationCommand* command = cli::FindCalculationCommand(commandName);
    if (command == nullptr) {
        answer = "no calculation named \"" + std::string(commandName) + '"';
        return nullptr;
    }
    if (values.size() != command->inputs.size()) {
        answer = std::string(command->name) + " takes " + std::to_string(command->inputs.size()) + " values";
        return nullptr;
    }
    calc::LoadDecimalMark(mark);
    if (calc::DecimalMark() != mark) {
        answer = "the decimal mark must be exactly one character";
        return nullptr;
    }
    cli::CalculationRun run(*command);
    cli::AppendResultJson(answer, *command, run.Run(values));
    return answer.c_str();
}

const char* parvek_last_error() { return answer.c_str(); }

const char* parvek_decimal_mark(const char* separator) {
    calc::LoadDecimalMark(separator);
    answer = calc::DecimalMark();
    return answer.c_str();
}

}  // extern "C"

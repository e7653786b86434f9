// The engine's C entry points for JavaScript (engine_api.js wraps them): one calculation as
// parvek-calc --json prints it, and the mark the window takes from a locale's separator.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calc/decimal_mark.h"
#include "outcome/calculation_call.h"
#include "outcome/outcome_report.h"

namespace {
// The last answer or error text; JavaScript reads it before the next call.
std::string answer;
}  // namespace

extern "C" {

// The JSON object of one run of a command on its value texts with a decimal mark, or null when the
// call itself is wrong (no such command, a wrong count, a mark that cannot be one);
// parvek_last_error then says why. texts[i] has lengths[i] bytes of UTF-8, NULs included: the
// command, the mark, then the count - 2 values.
const char* parvek_calculate(const char* const* texts, const std::size_t* lengths, int count) {
    answer.clear();
    if (count < 2) {
        answer = "a command and a mark are needed";
        return nullptr;
    }
    std::vector<std::string_view> values;
    for (int i = 2; i < count; ++i) values.emplace_back(texts[i], lengths[i]);
    try {
        const outcome::CallOutcome call =
            outcome::RunCall({texts[0], lengths[0]}, values, std::string_view(texts[1], lengths[1]));
        outcome::AppendResultJson(answer, call.command, call.run);
    } catch (const outcome::CallError& error) {
        answer = error.what();
        return nullptr;
    }
    return answer.c_str();
}

const char* parvek_last_error() { return answer.c_str(); }

const char* parvek_decimal_mark(const char* separator) {
    calc::LoadDecimalMark(separator);
    answer = calc::DecimalMark();
    return answer.c_str();
}

}  // extern "C"

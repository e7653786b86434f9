#include "decimal_mark_hint.h"

#include <vector>

#include "calc/decimal_mark.h"
#include "calc/number_text.h"

namespace cli {

namespace {

// Whether the window takes the text as command's value `input` under the mark in force: the
// calculation is run with that text and a plain number in every other value.
bool Converts(const outcome::CalculationCommand& command, std::size_t input, std::string_view text) {
    std::vector<std::string_view> values(command.inputs.size(), "1");
    values[input] = text;
    outcome::CalculationRun run(command);
    const outcome::RunOutcome& outcome = run.Run(values);
    return outcome.end != outcome::RunEnd::InputError && outcome.end != outcome::RunEnd::EmptyValue;
}

}  // namespace

std::string DecimalMarkHint(const outcome::CalculationCommand& command, std::span<const std::string_view> values,
                            const outcome::RunOutcome& outcome) {
    if (outcome.end != outcome::RunEnd::InputError) return {};
    const std::string mark(calc::DecimalMark());
    const std::string_view text = values[outcome.input];
    std::string other;
    for (const std::string_view candidate : {".", ","}) {
        if (candidate == mark) continue;
        calc::LoadDecimalMark(candidate);
        const bool converts = Converts(command, outcome.input, text);
        calc::LoadDecimalMark(mark);
        if (converts) {
            other = candidate;
            break;
        }
    }
    if (other.empty()) return {};
    std::string written = calc::TrimBlanks(text);
    if (const std::size_t at = written.find(other); at != std::string::npos)
        written = written.substr(0, at) + mark + written.substr(at + other.size());
    return "the decimal mark here is \"" + mark + "\"; write " + written + " or use --mark " + other;
}

}  // namespace cli

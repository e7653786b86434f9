/*
 * Finds out whether a refused value would convert under the other decimal mark by switching the
 * process's mark for a trial.
 */
#include "decimal_mark_hint.h"

#include "calc/calculation_procedure.h"
#include "calc/decimal_mark.h"
#include "calc/number_text.h"

namespace cli {

std::string DecimalMarkHint(std::string_view text) {
    const std::string mark(calc::DecimalMark());
    std::string other;
    for (const std::string_view candidate : {".", ","}) {
        if (candidate == mark) continue;
        calc::LoadDecimalMark(candidate);
        const bool converts = calc::ConvertField(text).has_value();
        // Put back before the result is looked at, so neither way out of the loop leaves the trial
        // mark loaded.
        calc::LoadDecimalMark(mark);
        if (converts) {
            other = candidate;
            break;
        }
    }
    if (other.empty()) return {};
    std::string written = calc::TrimBlanks(text);
    // With the mark "," the text "1.5" is rewritten as "1,5".
    if (const std::size_t at = written.find(other); at != std::string::npos)
        written = written.substr(0, at) + mark + written.substr(at + other.size());
    return "the decimal mark here is \"" + mark + "\"; write " + written + " or use --mark " + other;
}

}  // namespace cli

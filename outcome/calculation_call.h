// A calculation as a caller names it: the command by name, its value texts and the decimal mark,
// checked by one set of rules for parvek-calc, the node module and the page alike, then run.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>
#include <string_view>

#include "calculation_command.h"
#include "calculation_run.h"

namespace outcome {

// A call that cannot run as named; the message says why in a few words, with no line end.
class CallError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The command of that name; throws CallError "unknown command NAME".
const CalculationCommand& CommandNamed(std::string_view name);

// Throws CallError "rx takes 2 values, not 3" unless the command takes `count` values.
void CheckValueCount(const CalculationCommand& command, std::size_t count);

// Makes `mark` the decimal mark, where a caller names one (not the locale's separator, which
// calc::LoadDecimalMark takes under the window's rule): one character, and none that a number or
// the eye could take for something else: a blank, a digit, a sign, an exponent letter, or a
// control or format character, whatever its encoded length. Throws CallError otherwise.
void LoadCallerDecimalMark(std::string_view mark);

// A run of a named command on its values.
struct CallOutcome {
    const CalculationCommand& command;
    Outcome run;
};

// The one way in for a caller: checks the command's name, then the mark when one is given (without
// one, the mark already loaded stays), then the number of values, and runs the calculation.
CallOutcome RunCall(std::string_view command, std::span<const std::string_view> values,
                    std::optional<std::string_view> mark);

}  // namespace outcome

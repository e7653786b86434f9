// The line that explains an input error made by the decimal mark: the value would have converted
// with the other common mark, "." or ",".
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "outcome/calculation_command.h"
#include "outcome/calculation_run.h"

namespace cli {

// For an input error whose value the window would take with "." or "," in place of the current
// mark: `the decimal mark here is ","; write 1,5 or use --mark .` (no line end). Empty otherwise.
std::string DecimalMarkHint(const outcome::CalculationCommand& command, std::span<const std::string_view> values,
                            const outcome::RunOutcome& outcome);

}  // namespace cli

// The line that explains an input error made by the decimal mark: the value would have converted
// with the other common mark, "." or ",".
#pragma once

#include <string>
#include <string_view>

namespace cli {

// For a value text that the window would take with "." or "," in place of the current mark:
// `the decimal mark here is ","; write 1,5 or use --mark .` (no line end). Empty otherwise.
std::string DecimalMarkHint(std::string_view text);

}  // namespace cli

// JSON string literals for any bytes: the texts of parvek-calc's --json output.
#pragma once

#include <string>
#include <string_view>

namespace outcome {

// Appends the text as a JSON string, quotes included: '"', '\' and every control character are
// escaped, well-formed UTF-8 is kept as it is, and each ill-formed sequence becomes \ufffd.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace outcome

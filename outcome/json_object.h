// The pieces of the JSON objects the twins print: members and a result shown
// as both its text and its number.
#pragma once

#include <string>
#include <string_view>

namespace outcome {

// A member's name and colon, with a comma before it unless `out` ends with the object's "{".
void AppendJsonMember(std::string& out, std::string_view name);

// A result as the member "key": {"text": the text, "value": the number it shows in the current mark}.
void AppendJsonResult(std::string& out, std::string_view key, std::string_view text);

}  // namespace outcome

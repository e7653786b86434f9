/*
 * Builds JSON members by appending, with the last character of the output as the only state that
 * decides about commas.
 */
#include "json_object.h"

#include "calc/decimal_mark.h"
#include "json_number.h"
#include "json_text.h"

namespace outcome {

void AppendJsonMember(std::string& out, std::string_view name) {
    // The output must not be empty, since its last character is read.
    if (out.back() != '{') out += ", ";
    AppendJsonString(out, name);
    out += ": ";
}

void AppendJsonResult(std::string& out, std::string_view key, std::string_view text) {
    AppendJsonMember(out, key);
    out += '{';
    AppendJsonMember(out, "text");
    AppendJsonString(out, text);
    AppendJsonMember(out, "value");
    AppendJsonNumber(out, text, calc::DecimalMark());
    out += '}';
}

}  // namespace outcome

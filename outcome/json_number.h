// A result text of the window as a JSON number: the number it shows, with "." whatever the mark.
#pragma once

#include <string>
#include <string_view>

namespace outcome {

// Appends the number that `text` shows, written with `mark` as FormatNumber writes it ("-1,5E-5",
// "0,00785375", "1E15"), as a JSON number with "." in place of the mark, or null when the text shows
// no finite number ("INF", "NAN"). The digits stay those of the text, so the number is exactly the one
// shown, and the double nearest to it is the one a JSON reader gets, locale or not.
void AppendJsonNumber(std::string& out, std::string_view text, std::string_view mark);

}  // namespace outcome

// The lines parvek-calc writes on standard error: each starts with its name and stays one line, and
// no text from the input can drive the terminal.
#pragma once

#include <string>
#include <string_view>

namespace cli {

constexpr std::string_view kProgram = "parvek-calc: ";

// The program's name, then the text with its line ends as blanks and its other hidden characters as
// codes ("<U+001B>"), then a line end.
std::string ErrorLine(std::string_view text);

}  // namespace cli

// Texts from a table or a command line made safe for a terminal: the characters that show nothing
// or act on the terminal or the text around them written as codes, as the window's notices do.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// The UTF-8 text with each control character (C0 but the tab, DEL, C1), format or bidi mark and
// line or paragraph separator written as its code, "<U+001B>"; bytes that are no UTF-8 become
// U+FFFD. All else is unchanged.
std::string WithHiddenCharactersShown(std::string_view text);

}  // namespace cli

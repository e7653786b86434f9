/*
 * Builds one error line, blanking line breaks before the other hidden characters become codes:
 * "a\nb" reads "a b".
 */
#include "error_line.h"

#include <algorithm>

#include "terminal_text.h"

namespace cli {

std::string ErrorLine(std::string_view text) {
    std::string line(text);
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return std::string(kProgram) + WithHiddenCharactersShown(line) + '\n';
}

}  // namespace cli

#include "number_text.h"

namespace calc {

namespace {
// Space and every control character; bytes of 128 and above (UTF-8 sequences) are never blanks.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
}  // namespace

std::string_view TrimBlanksView(std::string_view text) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::string TrimBlanks(std::string_view text) { return std::string(TrimBlanksView(text)); }

}  // namespace calc

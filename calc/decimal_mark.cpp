#include "decimal_mark.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "utf8_character.h"

namespace calc {

namespace {

// One per process; written only between calculations, on the window's thread.
std::array<char, 4> currentMark = {'.'};
std::size_t currentMarkSize = 1;

// The byte count of the one well-formed UTF-8 character that makes up the whole text, or 0 when
// the text is not exactly one character: no overlong form, no surrogate, nothing above U+10FFFF.
std::size_t SingleCharacterSize(std::string_view text) {
    const Utf8Step step = NextUtf8Character(text);
    return step.wellFormed && step.length == text.size() ? step.length : 0;
}

}  // namespace

std::string_view DecimalMark() noexcept { return {currentMark.data(), currentMarkSize}; }

void LoadDecimalMark(std::string_view separator) noexcept {
    std::size_t size = SingleCharacterSize(separator);
    if (size == 0) {
        separator = ".";
        size = 1;
    }
    std::copy_n(separator.begin(), size, currentMark.begin());
    currentMarkSize = size;
}

}  // namespace calc

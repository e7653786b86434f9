#include "decimal_mark.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace calc {

namespace {

// One per process; written only between calculations, on the window's thread.
std::array<char, 4> currentMark = {'.'};
std::size_t currentMarkSize = 1;

// The byte count of the one well-formed UTF-8 character that makes up the whole text, or 0 when
// the text is not exactly one character: no overlong form, no surrogate, nothing above U+10FFFF.
std::size_t SingleCharacterSize(std::string_view text) {
    if (text.empty()) return 0;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t size = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        size = 1;
        code = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        size = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        size = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        size = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() != size) return 0;
    for (std::size_t i = 1; i < size; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3F);
    }
    const bool overlong = (size == 3 && code < 0x800) || (size == 4 && code < 0x10000);
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return overlong || surrogate || code > 0x10FFFF ? 0 : size;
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

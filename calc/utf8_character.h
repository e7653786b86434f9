// Steps through UTF-8 text one character at a time: where a decimal mark of one character ends,
// and where a text holds bytes that are no well-formed UTF-8.
#pragma once

#include <cstddef>
#include <string_view>

namespace calc {

struct Utf8Step {
    std::size_t length;  // bytes taken; at least 1 unless the text is empty
    bool wellFormed;     // false: the bytes are an ill-formed sequence to be replaced by U+FFFD
};

// The character at the start of the text (1 to 4 bytes), or, where no well-formed character starts
// there (a stray continuation byte, an overlong form, a surrogate, a code above U+10FFFF, a cut
// sequence), the longest start of one that is still valid, as Unicode's "maximal subpart".
Utf8Step NextUtf8Character(std::string_view text);

}  // namespace calc

// The decimal mark shared by every number typed or shown, taken from the user's locale.
#pragma once

#include <string_view>

namespace calc {

// The current mark: one character in UTF-8, of one to four bytes; "." until LoadDecimalMark
// finds a usable one. The view stays valid until the next LoadDecimalMark.
std::string_view DecimalMark() noexcept;

// Sets the mark from the locale's decimal separator as the platform reports it (UTF-8).
// A separator of exactly one character, whatever its byte count, becomes the mark; an empty one,
// a longer one or one that is no valid UTF-8 gives ".".
void LoadDecimalMark(std::string_view separator) noexcept;

}  // namespace calc

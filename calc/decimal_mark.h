// The decimal mark shared by every number typed or shown, taken from the user's locale.
#pragma once

#include <string_view>

namespace calc {

// The current mark; "." until LoadDecimalMark finds a usable one.
char DecimalMark() noexcept;

// Sets the mark from the locale's decimal separator as the platform reports it (UTF-8).
// A separator of exactly one single-byte character becomes the mark; anything else gives ".".
void LoadDecimalMark(std::string_view separator) noexcept;

}  // namespace calc

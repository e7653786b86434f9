// Conversions between field texts and numbers, in the user's decimal notation.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "extended.h"

namespace calc {

// Removes leading and trailing bytes of code 32 and below; bytes of 128 and above stay.
std::string TrimBlanks(std::string_view text);
// The same as a view into the text, with no copy.
std::string_view TrimBlanksView(std::string_view text);

// Reads a decimal number written with DecimalMark(); throws EConvertError
// ("'<text>' is not a valid floating point value") when the text is not a number
// or its value leaves the extended range. Leaves no floating-point flag pending.
Extended ParseNumber(std::string_view text);

// The general format with at most 15 significant digits: fixed notation from 0.0001
// up to but excluding 10^15, scientific otherwise (1,5E-5, 1E15).
std::string FormatNumber(Extended value);

// FormatNumber's text in a buffer of its own, long enough for any number and mark: no allocation.
struct FormattedNumber {
    std::array<char, 32> chars;
    std::size_t size = 0;
    std::string_view View() const { return {chars.data(), size}; }
};
FormattedNumber FormatNumberInPlace(Extended value);

}  // namespace calc

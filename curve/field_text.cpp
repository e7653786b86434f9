#include "field_text.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace curve {

namespace {

// A fraction in [0, 1) as a fixed-point number of 32-bit words, most significant first: wide enough
// for every bit a double's fraction part can have (2^-1074 and a 53-bit significand).
constexpr std::size_t kFractionWords = 36;
using Fraction = std::array<std::uint32_t, kFractionWords>;

// Sets bit `position` counted from the fraction's top (0 is the bit worth 1/2).
void SetFractionBit(Fraction& fraction, int position) {
    fraction[static_cast<std::size_t>(position / 32)] |= std::uint32_t{1} << (31 - position % 32);
}

// Multiplies the fraction by ten and gives the digit that moves above the point.
int NextDigit(Fraction& fraction) {
    std::uint64_t carry = 0;
    for (std::size_t i = kFractionWords; i-- > 0;) {
        const std::uint64_t product = std::uint64_t{fraction[i]} * 10 + carry;
        fraction[i] = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    return static_cast<int>(carry);
}

std::string IntegerText(std::uint64_t value) {
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + value % 10));
        value /= 10;
    } while (value != 0);
    return digits;
}

}  // namespace

// The digits come from the double's exact binary value, so 2.675 (stored just below it) gives "2,67".
std::string FieldText(double value, int decimals, std::string_view mark) {
    const bool negative = std::signbit(value) && value != 0;
    int exponent = 0;
    const double significand = std::frexp(std::fabs(value), &exponent);
    const auto bits = static_cast<std::uint64_t>(std::ldexp(significand, 53));
    exponent -= 53;  // |value| = bits * 2^exponent exactly

    std::uint64_t integer = 0;
    Fraction fraction{};
    if (exponent >= 0) {
        // Above 2^64 (far outside the values this is for) the shift would be undefined.
        integer = exponent < 11 ? bits << exponent : UINT64_MAX;
    } else {
        const int shift = -exponent;
        integer = shift < 64 ? bits >> shift : 0;
        for (int bit = 0; bit < 53 && bit < shift; ++bit) {
            if ((bits >> bit) & 1) SetFractionBit(fraction, shift - 1 - bit);
        }
    }

    std::string digits(static_cast<std::size_t>(decimals > 0 ? decimals : 0), '0');
    for (char& digit : digits) digit = static_cast<char>('0' + NextDigit(fraction));
    // Half away from zero: what is left rounds up when it is at least one half.
    if (fraction[0] >> 31) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i > 0) {
            ++digits[i - 1];
        } else {
            ++integer;
        }
    }

    const bool allZero = integer == 0 && digits.find_first_not_of('0') == std::string::npos;
    std::string text = negative && !allZero ? "-" : "";
    text += IntegerText(integer);
    if (!digits.empty()) {
        text += mark;
        text += digits;
    }
    return text;
}

}  // namespace curve

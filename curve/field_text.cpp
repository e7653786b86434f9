#include "field_text.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace curve {

namespace {

constexpr int kMaxDecimals = 6;  // 1e12 · 10^6 still fits in 64 bits

// A 128-bit number hi·2^64 + lo: one of its bits, and its value shifted right (which fits 64 bits here).
struct Wide {
    std::uint64_t hi;
    std::uint64_t lo;

    bool Bit(int bit) const { return bit >= 128 ? false : bit >= 64 ? (hi >> (bit - 64)) & 1 : (lo >> bit) & 1; }
    std::uint64_t ShiftedRight(int shift) const {
        if (shift >= 128) return 0;
        if (shift >= 64) return hi >> (shift - 64);
        return (lo >> shift) | (hi << (64 - shift));
    }
};

// m · p for m below 2^53 and p below 2^32, exactly.
Wide Multiply(std::uint64_t m, std::uint64_t p) {
    const std::uint64_t low = (m & 0xffffffffu) * p;
    const std::uint64_t high = (m >> 32) * p;
    const std::uint64_t lo = low + (high << 32);
    return {(high >> 32) + (lo < low ? 1u : 0u), lo};
}

}  // namespace

std::string FieldText(double value, int decimals, std::string_view mark) {
    if (!(value >= 0 && value < 1e12) || decimals < 0 || decimals > kMaxDecimals)
        throw std::invalid_argument("FieldText: value or decimals out of range");
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;

    // value = m · 2^-shift exactly, with m below 2^53; below 1e12 the shift is at least 13. The scaled
    // value m · scale · 2^-shift is rounded half up, which for a value not below zero is away from zero.
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    const auto m = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - exponent;
    const Wide product = Multiply(m, scale);
    const std::uint64_t scaled = product.ShiftedRight(shift) + (product.Bit(shift - 1) ? 1 : 0);

    std::string digits;
    for (std::uint64_t rest = scaled; rest != 0 || static_cast<int>(digits.size()) <= decimals; rest /= 10)
        digits.insert(digits.begin(), static_cast<char>('0' + rest % 10));
    if (decimals > 0) digits.insert(digits.size() - static_cast<std::size_t>(decimals), mark);
    return digits;
}

}  // namespace curve

#include "field_text.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace curve {

namespace {

constexpr int kMaxDecimals = 6;

// Appends the value's decimal digits, with zeros before them up to `width` digits.
void AppendPadded(std::string& out, std::uint64_t value, std::size_t width) {
    const std::string digits = std::to_string(value);
    if (digits.size() < width) out.append(width - digits.size(), '0');
    out += digits;
}

// The digits of a whole number held in a double, exactly: below 2^64 from the integer, above it from
// its significand doubled in base 10^9 as often as its exponent says (a curve's values never get there
// but for a file written to break the analysis).
std::string WholeDigits(double whole) {
    if (whole < 18446744073709551616.0) return std::to_string(static_cast<std::uint64_t>(whole));
    int exponent = 0;
    const double fraction = std::frexp(whole, &exponent);
    auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    constexpr std::uint32_t kBase = 1'000'000'000;
    constexpr std::size_t kBaseDigits = 9;
    std::vector<std::uint32_t> limbs;  // least significant first
    for (; significand != 0; significand /= kBase) limbs.push_back(static_cast<std::uint32_t>(significand % kBase));
    for (int doubling = 53; doubling < exponent; ++doubling) {
        std::uint32_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint32_t twice = 2 * limb + carry;
            carry = twice >= kBase ? 1 : 0;
            limb = twice - carry * kBase;
        }
        if (carry != 0) limbs.push_back(carry);
    }
    std::string digits = std::to_string(limbs.back());
    for (std::size_t i = limbs.size() - 1; i-- > 0;) AppendPadded(digits, limbs[i], kBaseDigits);
    return digits;
}

// One more than the number the digits write.
void Increment(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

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

// round(fraction · scale), half up, for 0 <= fraction < 1 and scale <= 10^6: fraction = m · 2^-shift
// exactly with m below 2^53 and shift at least 53, and m · scale is shifted back.
std::uint64_t ScaledFraction(double fraction, std::uint64_t scale) {
    if (fraction == 0) return 0;
    int exponent = 0;
    const double normalised = std::frexp(fraction, &exponent);
    const auto m = static_cast<std::uint64_t>(std::ldexp(normalised, 53));
    const int shift = 53 - exponent;
    const Wide product = Multiply(m, scale);
    return product.ShiftedRight(shift) + (product.Bit(shift - 1) ? 1 : 0);
}

}  // namespace

std::string FieldText(double value, int decimals, std::string_view mark) {
    if (!(value >= 0 && std::isfinite(value)) || decimals < 0 || decimals > kMaxDecimals)
        throw std::invalid_argument("FieldText: value or decimals out of range");
    std::uint64_t scale = 1;
    for (int i = 0; i < decimals; ++i) scale *= 10;

    // The whole part and the fraction are both exact in a double; the fraction rounds half up, which
    // for a value not below zero is away from zero, and may carry into the whole part.
    const double whole = std::floor(value);
    std::string digits = WholeDigits(whole);
    std::uint64_t places = ScaledFraction(value - whole, scale);
    if (places == scale) {
        Increment(digits);
        places = 0;
    }
    if (decimals == 0) return digits;
    digits += mark;
    AppendPadded(digits, places, static_cast<std::size_t>(decimals));
    return digits;
}

std::string SignificantText(double value, int digits, std::string_view mark) {
    int decimals = digits - 1;
    for (double power = 10; value >= power && decimals > 0; power *= 10) --decimals;
    for (double power = 1; value < power && decimals < kMaxDecimals; power /= 10) ++decimals;
    std::string text = FieldText(value, decimals, mark);
    // Rounded up to the next power of ten ("10,000" from 9,99996), it has a digit too many.
    int significant = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9' && (significant > 0 || c != '0')) ++significant;
    }
    if (decimals > 0 && significant > digits) text = FieldText(value, decimals - 1, mark);
    return text;
}

}  // namespace curve

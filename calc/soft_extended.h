// The extended numbers in software, on 64-bit integers: the same 80-bit format and the same
// results as the x87 unit, bit for bit, on any processor.
#pragma once

#include <bit>
#include <compare>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "bit_cast.h"

namespace calc {

// Every operation rounds once to nearest even, into the 64-bit significand and the 15-bit exponent,
// with gradual underflow. NaNs, infinities and the encodings the x87 unit rejects behave as there
// under masked exceptions: an invalid operation gives the negative quiet NaN C000000000000000.
class SoftExtended {
public:
    constexpr SoftExtended() = default;
    constexpr SoftExtended(double value) { *this = FromDouble(BitCast<std::uint64_t>(value)); }
    template <std::integral T>
    constexpr SoftExtended(T value) {
        bool negative = false;
        std::uint64_t magnitude = static_cast<std::uint64_t>(value);
        if constexpr (std::is_signed_v<T>) {
            negative = value < 0;
            if (negative) magnitude = 0 - magnitude;
        }
        *this = FromMagnitude(negative, magnitude);
    }

    // The 80-bit pattern: sign and biased exponent, then the significand with its explicit leading bit.
    static constexpr SoftExtended FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
        SoftExtended result;
        result.signAndExponent_ = signAndExponent;
        result.significand_ = significand;
        return result;
    }
    constexpr std::uint16_t SignAndExponent() const { return static_cast<std::uint16_t>(signAndExponent_); }
    constexpr std::uint64_t Significand() const { return significand_; }

    friend SoftExtended operator+(SoftExtended a, SoftExtended b) { return Add(a, b, false); }
    friend SoftExtended operator-(SoftExtended a, SoftExtended b) { return Add(a, b, true); }
    friend SoftExtended operator*(SoftExtended a, SoftExtended b) { return Multiply(a, b); }
    friend SoftExtended operator/(SoftExtended a, SoftExtended b) { return Divide(a, b); }
    friend constexpr SoftExtended operator-(SoftExtended a) {
        return FromBits(static_cast<std::uint16_t>(a.signAndExponent_ ^ kSignBit), a.significand_);
    }
    friend constexpr SoftExtended Abs(SoftExtended a) {
        return FromBits(static_cast<std::uint16_t>(a.signAndExponent_ & kExponentMask), a.significand_);
    }
    friend SoftExtended Sqrt(SoftExtended a) { return SquareRoot(a); }

    // IEEE comparisons: a NaN is unordered, so every relation with it is false but !=.
    friend bool operator==(SoftExtended a, SoftExtended b) { return (a <=> b) == 0; }
    friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
        // Zeros and normal numbers, nearly every comparison, order by their fields alone; inline.
        if (!a.IsZeroOrNormal() || !b.IsZeroOrNormal()) return Compare(a, b);
        // By exponent, then significand; written out, as some standard libraries lack pair's <=>.
        const auto compareMagnitudes = [](SoftExtended x, SoftExtended y) -> std::partial_ordering {
            const auto xExponent = x.signAndExponent_ & kExponentMask, yExponent = y.signAndExponent_ & kExponentMask;
            if (xExponent != yExponent) return xExponent <=> yExponent;
            return x.significand_ <=> y.significand_;
        };
        if (a.IsZero() && b.IsZero()) return std::partial_ordering::equivalent;
        if (a.IsNegative() != b.IsNegative())
            return a.IsNegative() ? std::partial_ordering::less : std::partial_ordering::greater;
        return a.IsNegative() ? compareMagnitudes(b, a) : compareMagnitudes(a, b);
    }

    // The nearest integer, ties to even.
    SoftExtended RoundToInteger() const;
    // An integral value in [0, 2^64) as an integer.
    std::uint64_t ToUint64() const;
    // Rounded to nearest even into the double format with its subnormals; ±∞ when that
    // exceeds the largest double, which the caller sees as an infinity made of a finite value.
    double ToDouble() const {
        // A normal value in the double's normal range, nearly every store, rounds its 64 bits to 53
        // here; a carry out of the top moves into the exponent, up to the infinity's own bits.
        const std::uint64_t exponent = signAndExponent_ & kExponentMask;
        constexpr std::uint64_t kSmallestNormal = kBias - 1022, kLargestNormal = kBias + 1023;
        if (exponent - kSmallestNormal > kLargestNormal - kSmallestNormal || (significand_ & kLeadingBit) == 0)
            return ToDoubleOutsideNormalRange();
        const std::uint64_t sign = (signAndExponent_ & kSignBit) << 48;
        const std::uint64_t fraction = significand_ >> 11 & ((std::uint64_t{1} << 52) - 1);
        const std::uint64_t rest = significand_ & 0x7FF;
        std::uint64_t bits = (exponent - (kBias - 1023)) << 52 | fraction;
        if (rest > 0x400 || (rest == 0x400 && (fraction & 1) != 0)) ++bits;
        return BitCast<double>(sign | bits);
    }

    bool IsNaN() const {
        // A NaN, or an encoding the x87 unit refuses: no leading bit with a nonzero exponent.
        const int exponent = signAndExponent_ & kExponentMask;
        if (exponent == kExponentMask) return significand_ != kLeadingBit;
        return exponent != 0 && (significand_ & kLeadingBit) == 0;
    }
    bool IsInf() const { return (signAndExponent_ & kExponentMask) == kExponentMask && significand_ == kLeadingBit; }
    bool IsZero() const { return (signAndExponent_ & kExponentMask) == 0 && significand_ == 0; }
    bool IsNegative() const { return (signAndExponent_ & kSignBit) != 0; }
    // A zero, or a finite value with a nonzero exponent and its leading bit: no subnormal, no NaN.
    bool IsZeroOrNormal() const {
        const int exponent = signAndExponent_ & kExponentMask;
        if (exponent == 0) return significand_ == 0;
        return exponent != kExponentMask && (significand_ & kLeadingBit) != 0;
    }
    // floor(log2 |x|) of a finite non-zero value, subnormals included.
    int BinaryExponent() const {
        const int exponent = signAndExponent_ & kExponentMask;
        // Subnormals and pseudo-denormals are significand · 2^-16445.
        return exponent == 0 ? 1 - kBias - std::countl_zero(significand_) : exponent - kBias;
    }

    // Integer arithmetic raises no processor flag: nothing to clear.
    static void ClearProcessorFlags() noexcept {}

    // The fields of the format: the sign and the biased exponent in 16 bits, the significand with
    // its explicit leading bit in 64, the top fraction bit telling a quiet NaN.
    static constexpr std::uint16_t kSignBit = 0x8000;
    static constexpr std::uint16_t kExponentMask = 0x7FFF;
    static constexpr int kBias = 16383;
    static constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;
    static constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

private:
    static constexpr SoftExtended FromMagnitude(bool negative, std::uint64_t magnitude) {
        const auto sign = static_cast<std::uint16_t>(negative ? kSignBit : 0);
        if (magnitude == 0) return FromBits(sign, 0);
        const int shift = std::countl_zero(magnitude);
        return FromBits(static_cast<std::uint16_t>(sign | (kBias + 63 - shift)), magnitude << shift);
    }

    // The double's value exactly; a NaN keeps its sign and payload and becomes quiet.
    static constexpr SoftExtended FromDouble(std::uint64_t bits) {
        const bool negative = (bits >> 63) != 0;
        const auto sign = static_cast<std::uint16_t>(negative ? kSignBit : 0);
        const int exponent = static_cast<int>(bits >> 52 & 0x7FF);
        const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
        if (exponent == 0x7FF) {
            const auto top = static_cast<std::uint16_t>(sign | kExponentMask);
            if (fraction == 0) return FromBits(top, kLeadingBit);
            return FromBits(top, kLeadingBit | kQuietBit | fraction << 11);
        }
        if (exponent == 0) {
            if (fraction == 0) return FromBits(sign, 0);
            const int shift = std::countl_zero(fraction);
            return FromBits(static_cast<std::uint16_t>(sign | (kBias - 1074 + 63 - shift)), fraction << shift);
        }
        return FromBits(static_cast<std::uint16_t>(sign | (exponent - 1023 + kBias)), kLeadingBit | fraction << 11);
    }

    static SoftExtended Add(SoftExtended a, SoftExtended b, bool subtract);
    static SoftExtended Multiply(SoftExtended a, SoftExtended b);
    static SoftExtended Divide(SoftExtended a, SoftExtended b);
    static SoftExtended SquareRoot(SoftExtended a);
    static std::partial_ordering Compare(SoftExtended a, SoftExtended b);
    // ToDouble of a zero, subnormal, NaN or infinity, or of a value beyond the double's normal range.
    double ToDoubleOutsideNormalRange() const;

    // 16 bits held in a whole word: a value built by a 16-bit store and then read as two words, as
    // passing it in registers does, would stall the processor's store forwarding.
    std::uint64_t signAndExponent_ = 0;
    std::uint64_t significand_ = 0;
};

}  // namespace calc

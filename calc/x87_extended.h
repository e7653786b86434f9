// The extended numbers on the x87 unit: long double, where the compiler gives it the 80-bit format.
#pragma once

#include <cfloat>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <cstring>

#if LDBL_MANT_DIG == 64 && defined(__x86_64__)
#define PARVEK_HAS_X87_EXTENDED 1

namespace calc {

// Every operation is one x87 instruction under the default control word: 64-bit significand,
// round to nearest even, all exceptions masked.
class X87Extended {
public:
    constexpr X87Extended() = default;
    constexpr X87Extended(double value) : value_(value) {}
    template <std::integral T>
    constexpr X87Extended(T value) : value_(static_cast<long double>(value)) {}

    // The 80-bit pattern: sign and biased exponent, then the significand with its explicit leading bit.
    static X87Extended FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
        unsigned char image[sizeof(long double)] = {};
        std::memcpy(image, &significand, 8);
        std::memcpy(image + 8, &signAndExponent, 2);
        X87Extended result;
        std::memcpy(&result.value_, image, sizeof image);
        return result;
    }
    std::uint16_t SignAndExponent() const {
        std::uint16_t bits;
        std::memcpy(&bits, reinterpret_cast<const unsigned char*>(&value_) + 8, 2);
        return bits;
    }
    std::uint64_t Significand() const {
        std::uint64_t bits;
        std::memcpy(&bits, &value_, 8);
        return bits;
    }

    friend X87Extended operator+(X87Extended a, X87Extended b) { return Raw(a.value_ + b.value_); }
    friend X87Extended operator-(X87Extended a, X87Extended b) { return Raw(a.value_ - b.value_); }
    friend X87Extended operator*(X87Extended a, X87Extended b) { return Raw(a.value_ * b.value_); }
    friend X87Extended operator/(X87Extended a, X87Extended b) { return Raw(a.value_ / b.value_); }
    friend X87Extended operator-(X87Extended a) { return Raw(-a.value_); }
    friend X87Extended Abs(X87Extended a) { return Raw(std::fabs(a.value_)); }
    friend X87Extended Sqrt(X87Extended a) { return Raw(std::sqrt(a.value_)); }

    // IEEE comparisons: a NaN is unordered, so every relation with it is false but !=.
    friend bool operator==(X87Extended a, X87Extended b) { return a.value_ == b.value_; }
    friend std::partial_ordering operator<=>(X87Extended a, X87Extended b) { return a.value_ <=> b.value_; }

    // The nearest integer, ties to even.
    X87Extended RoundToInteger() const { return Raw(std::rint(value_)); }
    // An integral value in [0, 2^64) as an integer.
    std::uint64_t ToUint64() const { return static_cast<std::uint64_t>(value_); }
    // Rounded to nearest even into the double format with its subnormals; ±∞ when that
    // exceeds the largest double, which the caller sees as an infinity made of a finite value.
    double ToDouble() const { return static_cast<double>(value_); }

    bool IsNaN() const { return std::isnan(value_); }
    bool IsInf() const { return std::isinf(value_); }
    bool IsZero() const { return value_ == 0; }
    bool IsNegative() const { return std::signbit(value_); }
    // floor(log2 |x|) of a finite non-zero value, subnormals included.
    int BinaryExponent() const { return std::ilogb(value_); }

    // Clears the flags the x87 unit and the SSE unit keep after inexact, underflowing or
    // overflowing operations, so that none stays pending after a conversion.
    static void ClearProcessorFlags() noexcept;

private:
    static X87Extended Raw(long double value) {
        X87Extended result;
        result.value_ = value;
        return result;
    }

    long double value_ = 0;
};

}  // namespace calc

#endif

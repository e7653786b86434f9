// The 128-bit integer steps of the software extended arithmetic: the compiler's own 128-bit
// integers where it has them, a portable version on 64-bit halves everywhere (and for tests).
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

namespace calc {

struct Uint128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
    friend constexpr bool operator==(Uint128, Uint128) = default;
};

struct QuotientAndRemainder {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

constexpr bool operator<(Uint128 a, Uint128 b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; }

constexpr Uint128 operator+(Uint128 a, Uint128 b) {
    const std::uint64_t lo = a.lo + b.lo;
    return {a.hi + b.hi + (lo < a.lo ? 1 : 0), lo};
}

constexpr Uint128 operator-(Uint128 a, Uint128 b) { return {a.hi - b.hi - (a.lo < b.lo ? 1 : 0), a.lo - b.lo}; }

// For 0 <= n < 128.
constexpr Uint128 ShiftLeft(Uint128 a, int n) {
    if (n == 0) return a;
    if (n >= 64) return {a.lo << (n - 64), 0};
    return {a.hi << n | a.lo >> (64 - n), a.lo << n};
}

// a >> n for any n >= 0, with every bit shifted out or-ed into the lowest bit, so that rounding
// still sees that the value was above the truncated one.
constexpr Uint128 ShiftRightJam(Uint128 a, int n) {
    if (n == 0) return a;
    if (n >= 128) return {0, (a.hi | a.lo) != 0 ? 1u : 0u};
    if (n >= 64) {
        const std::uint64_t lost = a.lo | (n > 64 ? a.hi << (128 - n) : 0);
        return {0, a.hi >> (n - 64) | (lost != 0 ? 1 : 0)};
    }
    const std::uint64_t lost = a.lo << (64 - n);
    return {a.hi >> n, (a.hi << (64 - n) | a.lo >> n) | (lost != 0 ? 1 : 0)};
}

constexpr int CountLeadingZeros(Uint128 a) { return a.hi != 0 ? std::countl_zero(a.hi) : 64 + std::countl_zero(a.lo); }

namespace portable_uint128 {

// a · b from four 32-bit partial products.
constexpr Uint128 Multiply(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t aLo = a & 0xFFFFFFFF, aHi = a >> 32, bLo = b & 0xFFFFFFFF, bHi = b >> 32;
    const std::uint64_t low = aLo * bLo;
    const std::uint64_t middle1 = aHi * bLo;
    const std::uint64_t middle2 = aLo * bHi;
    const std::uint64_t middle = (low >> 32) + (middle1 & 0xFFFFFFFF) + (middle2 & 0xFFFFFFFF);
    return {aHi * bHi + (middle1 >> 32) + (middle2 >> 32) + (middle >> 32), (middle << 32) | (low & 0xFFFFFFFF)};
}

// n / d and n % d for n.hi < d, one quotient bit per step.
constexpr QuotientAndRemainder Divide(Uint128 n, std::uint64_t d) {
    std::uint64_t remainder = n.hi;
    std::uint64_t quotient = 0;
    for (int bit = 63; bit >= 0; --bit) {
        const bool carry = (remainder >> 63) != 0;
        remainder = remainder << 1 | (n.lo >> bit & 1);
        quotient <<= 1;
        if (carry || remainder >= d) {
            remainder -= d;
            quotient |= 1;
        }
    }
    return {quotient, remainder};
}

}  // namespace portable_uint128

constexpr Uint128 Multiply(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__)
    const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
    return portable_uint128::Multiply(a, b);
#endif
}

constexpr QuotientAndRemainder Divide(Uint128 n, std::uint64_t d) {
#if defined(__x86_64__) && defined(__GNUC__)
    // The compiler would call its general 128-by-128 division; with n.hi < d one divq does it.
    if (!std::is_constant_evaluated()) {
        std::uint64_t quotient, remainder;
        asm("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(n.lo), "d"(n.hi), "rm"(d) : "cc");
        return {quotient, remainder};
    }
#endif
#if defined(__SIZEOF_INT128__)
    const unsigned __int128 numerator = static_cast<unsigned __int128>(n.hi) << 64 | n.lo;
    const auto quotient = static_cast<std::uint64_t>(numerator / d);
    return {quotient, n.lo - quotient * d};
#else
    return portable_uint128::Divide(n, d);
#endif
}

}  // namespace calc

/*
 * Checks 128-bit arithmetic on two 64-bit halves against the compiler's unsigned __int128 as the
 * reference. One test feeds pseudo-random operands to the portable multiplication and division,
 * the other shifts four fixed patterns. The reference is split or joined at bit 64 for each
 * comparison.
 */
#include <gtest/gtest.h>

#include <random>

#include "calc/uint128.h"

namespace {

using calc::Uint128;

// The portable steps serve targets without 128-bit integers; here they must agree with the
// compiler's own on operands of every bit length.
TEST(PortableUint128, MultipliesAndDividesLikeTheCompilersIntegers) {
    // The fixed seed gives the same operands in each run, so a failure can be repeated.
    std::mt19937_64 random(7);
    // The second draw shifts by 0 to 63 bits; without it nearly all operands would be close to 64
    // bits long.
    auto operand = [&random] { return random() >> (random() % 64); };
    for (int i = 0; i < 200000; ++i) {
        const std::uint64_t a = operand(), b = operand();
        const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
        const Uint128 portableProduct = calc::portable_uint128::Multiply(a, b);
        ASSERT_EQ(portableProduct,
                  (Uint128{static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)}))
            << a << " * " << b;

        // The lowest bit is set so that the divisor cannot be zero.
        const std::uint64_t divisor = operand() | 1;
        // A high half below the divisor keeps the quotient within 64 bits.
        const Uint128 numerator{operand() % divisor, operand()};
        const unsigned __int128 wide = static_cast<unsigned __int128>(numerator.hi) << 64 | numerator.lo;
        const auto [quotient, remainder] = calc::portable_uint128::Divide(numerator, divisor);
        ASSERT_EQ(quotient, static_cast<std::uint64_t>(wide / divisor))
            << numerator.hi << ":" << numerator.lo << " / " << divisor;
        ASSERT_EQ(remainder, static_cast<std::uint64_t>(wide % divisor))
            << numerator.hi << ":" << numerator.lo << " / " << divisor;
    }
}

// Every shift distance, with and without bits to lose.
TEST(Uint128, ShiftRightJamKeepsALostBitInTheLowestBit) {
    const Uint128 patterns[] = {{0x8000000000000000ULL, 0}, {0x8000000000000000ULL, 1}, {1, 0}, {~0ULL, ~0ULL}};
    for (const Uint128 x : patterns) {
        const unsigned __int128 wide = static_cast<unsigned __int128>(x.hi) << 64 | x.lo;
        for (int n = 0; n <= 200; ++n) {
            // C++ leaves a shift of a 128-bit integer by 128 or more undefined, so those distances
            // are worked out apart.
            const unsigned __int128 kept = n >= 128 ? 0 : wide >> n;
            // Shifting back shows whether a set bit fell out: {1, 0} by 65 keeps 0, which does not
            // give 2^64 back, so 1 is expected.
            const bool lost = n >= 128 ? wide != 0 : (kept << n) != wide;
            const unsigned __int128 expected = kept | (lost ? 1 : 0);
            const Uint128 got = calc::ShiftRightJam(x, n);
            ASSERT_EQ(got, (Uint128{static_cast<std::uint64_t>(expected >> 64), static_cast<std::uint64_t>(expected)}))
                << x.hi << ":" << x.lo << " >> " << n;
        }
    }
}

}  // namespace

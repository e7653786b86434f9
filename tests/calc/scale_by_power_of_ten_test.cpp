#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "scale_by_power_of_ten.h"

namespace {

using calc::ScaleByPowerOfTen;

// 10^k = 5^k · 2^k, and 5^27 still fits the 64-bit significand.
TEST(ScaleByPowerOfTen, PowersUpToTenToTheTwentySevenAreExact) {
    std::uint64_t powerOfFive = 1;
    for (int k = 0; k <= 27; ++k, powerOfFive *= 5) {
        SCOPED_TRACE(k);
        EXPECT_EQ(ScaleByPowerOfTen(1, k), std::ldexp(static_cast<long double>(powerOfFive), k));
        EXPECT_EQ(ScaleByPowerOfTen(-3, k), -3 * std::ldexp(static_cast<long double>(powerOfFive), k));
    }
}

// Three table entries, each the nearest extended value, and at most three roundings stay within
// a relative 2^-61 of the nearest value (glibc's strtold); a wrong entry or a wrong split of k
// is off by far more.
TEST(ScaleByPowerOfTen, EveryPowerOfTheExtendedRangeLiesCloseToTheNearestValue) {
    for (int k = -4931; k <= 4932; ++k) {
        const std::string power = "1e" + std::to_string(k);
        const long double nearest = std::strtold(power.c_str(), nullptr);
        const long double scaled = ScaleByPowerOfTen(1, k);
        ASSERT_LE(std::fabs(scaled - nearest), std::ldexp(nearest, -61)) << power;
    }
}

TEST(ScaleByPowerOfTen, ZeroExponentReturnsTheValueUnchanged) {
    for (long double x : {0.1L, -0.0L, 1e4000L, 0x1p-16445L}) {
        EXPECT_EQ(ScaleByPowerOfTen(x, 0), x);
        EXPECT_EQ(std::signbit(ScaleByPowerOfTen(x, 0)), std::signbit(x));
    }
}

TEST(ScaleByPowerOfTen, ExponentsOfMinus5120AndBelowGiveZeroOfTheSignOfX) {
    EXPECT_NE(ScaleByPowerOfTen(1e4000L, -5119), 0);  // about 1e-1119, well inside the range
    for (int k : {-5120, -5121, -6000, -100000}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(ScaleByPowerOfTen(1e4000L, k), 0);
        EXPECT_FALSE(std::signbit(ScaleByPowerOfTen(1e4000L, k)));
        EXPECT_TRUE(std::signbit(ScaleByPowerOfTen(-1e4000L, k)));
    }
}

}  // namespace

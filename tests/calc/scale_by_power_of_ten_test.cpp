#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "extended_print.h"
#include "nearest_power_of_ten.h"
#include "scale_by_power_of_ten.h"

namespace {

using calc::Extended;
using calc::NearestPowerOfTen;
using calc::ScaleByPowerOfTen;

// 10^k = 5^k · 2^k, and 5^27 still fits the 64-bit significand.
TEST(ScaleByPowerOfTen, PowersUpToTenToTheTwentySevenAreExact) {
    std::uint64_t powerOfFive = 1;
    for (int k = 0; k <= 27; ++k, powerOfFive *= 5) {
        SCOPED_TRACE(k);
        const Extended exact = Extended(powerOfFive) * std::ldexp(1.0, k);
        EXPECT_EQ(ScaleByPowerOfTen(1, k), exact);
        EXPECT_EQ(ScaleByPowerOfTen(-3, k), -3 * exact);
        EXPECT_EQ(NearestPowerOfTen(k), exact);
    }
}

// Three table entries, each the nearest extended value, and at most three roundings stay within
// a relative 2^-61 of the nearest value; a wrong entry or a wrong split of k is off by far more.
// Below 1 the nearest power is within half an ulp of 1 / 10^-k, so 2^-60 bounds the distance.
TEST(ScaleByPowerOfTen, EveryPowerOfTheExtendedRangeLiesCloseToTheNearestValue) {
    const double ulps61 = std::ldexp(1.0, -61);
    for (int k = 0; k <= 4932; ++k) {
        const Extended nearest = NearestPowerOfTen(k);
        const Extended scaled = ScaleByPowerOfTen(1, k);
        ASSERT_LE(Abs(scaled - nearest), nearest * ulps61) << "1e" << k;
        if (k == 0 || k > 4931) continue;
        const Extended reciprocal = Extended(1) / nearest;
        const Extended scaledDown = ScaleByPowerOfTen(1, -k);
        ASSERT_LE(Abs(scaledDown - reciprocal), reciprocal * (2 * ulps61)) << "1e-" << k;
    }
}

TEST(ScaleByPowerOfTen, ZeroExponentReturnsTheValueUnchanged) {
    for (Extended x : {Extended(1) / 10, Extended(-0.0), NearestPowerOfTen(4000), Extended::FromBits(0, 1)}) {
        EXPECT_EQ(ScaleByPowerOfTen(x, 0), x);
        EXPECT_EQ(ScaleByPowerOfTen(x, 0).IsNegative(), x.IsNegative());
    }
}

TEST(ScaleByPowerOfTen, ExponentsOfMinus5120AndBelowGiveZeroOfTheSignOfX) {
    const Extended huge = NearestPowerOfTen(4000);
    EXPECT_NE(ScaleByPowerOfTen(huge, -5119), 0);  // about 1e-1119, well inside the range
    for (int k : {-5120, -5121, -6000, -100000}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(ScaleByPowerOfTen(huge, k), 0);
        EXPECT_FALSE(ScaleByPowerOfTen(huge, k).IsNegative());
        EXPECT_TRUE(ScaleByPowerOfTen(-huge, k).IsNegative());
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "extended_print.h"
#include "calc/nearest_power_of_ten.h"
#include "calc/scale_by_power_of_ten.h"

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

// Past the table the value is still x·10^k: tiny values land inside the range, anything else
// overflows, and the largest k gives the same as a merely large one.
TEST(ScaleByPowerOfTen, ExponentsOf5120AndAboveScaleOnPastTheTable) {
    const Extended tiny = Extended(1) / NearestPowerOfTen(4900);
    // A subnormal about 1e-4940 carries only about 35 significant bits.
    const Extended subnormal = tiny / NearestPowerOfTen(40);
    struct Case {
        Extended x;
        int k;
        Extended expected;
        double relativeError;
    };
    const Case cases[] = {
        {tiny, 5120, NearestPowerOfTen(220), std::ldexp(1.0, -59)},
        {-tiny, 5200, -NearestPowerOfTen(300), std::ldexp(1.0, -59)},
        {tiny / NearestPowerOfTen(20), 9000, NearestPowerOfTen(4080), std::ldexp(1.0, -58)},
        {subnormal, 5130, NearestPowerOfTen(190), std::ldexp(1.0, -33)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        const Extended scaled = ScaleByPowerOfTen(c.x, c.k);
        EXPECT_LE(Abs(scaled - c.expected), Abs(c.expected) * c.relativeError);
    }

    const Extended infinity = Extended::FromBits(0x7FFF, 0x8000000000000000);
    const Extended nan = Extended::FromBits(0x7FFF, 0xC000000000000000);
    for (int k : {5120, 14335, 14336, 18943, 18944, 100000, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(ScaleByPowerOfTen(1, k), infinity);
        EXPECT_EQ(ScaleByPowerOfTen(-Extended(1) / NearestPowerOfTen(100), k), -infinity);
        EXPECT_EQ(ScaleByPowerOfTen(infinity, k), infinity);
        EXPECT_TRUE(ScaleByPowerOfTen(nan, k).IsNaN());
        EXPECT_EQ(ScaleByPowerOfTen(0, k), 0);
        EXPECT_TRUE(ScaleByPowerOfTen(-Extended(0), k).IsNegative());
    }
    // The smallest subnormal, 2^-16445 or about 3.6e-4951, survives two steps of 10^4608 and
    // overflows in the third.
    const Extended smallest = Extended::FromBits(0, 1);
    const Extended twoSteps = ScaleByPowerOfTen(smallest, 9216);
    EXPECT_GE(twoSteps, NearestPowerOfTen(4265));
    EXPECT_LT(twoSteps, NearestPowerOfTen(4266));
    EXPECT_EQ(ScaleByPowerOfTen(smallest, 14336), infinity);
    EXPECT_EQ(ScaleByPowerOfTen(smallest, std::numeric_limits<int>::max()), infinity);
}

}  // namespace

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "calc/decimal_logarithm.h"
#include "calc/exceptions.h"
#include "calc/nearest_power_of_ten.h"
#include "extended_print.h"

namespace {

using calc::DecimalLogarithm;
using calc::Extended;

// lg of the nearest extended value to 10^k is k within far less than half a double's last place,
// so k comes back exactly once stored; a wrong constant or a short series moves the large ones.
TEST(DecimalLogarithm, PowersOfTenGiveTheirExponentAsADouble) {
    for (int k = 0; k <= 4931; ++k) {
        const Extended power = calc::NearestPowerOfTen(k);
        ASSERT_EQ(DecimalLogarithm(power).ToDouble(), k) << "1e" << k;
        ASSERT_EQ(DecimalLogarithm(Extended(1) / power).ToDouble(), -k) << "1e-" << k;
    }
    EXPECT_TRUE(DecimalLogarithm(1).IsZero());
}

// Against the C library's logarithm, across the reduction's turns: both sides of √2 and of powers
// of two, values just beside 1, both ends of the double range and its subnormals.
TEST(DecimalLogarithm, AgreesWithTheLibraryLogarithmToTheDoublesLastPlace) {
    const double sqrt2 = std::sqrt(2.0);
    const double cases[] = {
        2,
        0.5,
        3,
        7,
        1e-5,
        42,
        68.2,
        8 / 6.2,
        2.89e8,
        1e300,
        1e-300,
        1 + 0x1p-52,
        1 - 0x1p-53,
        1 + 1e-9,
        1 - 1e-9,
        sqrt2,
        std::nextafter(sqrt2, 2.0),
        std::nextafter(sqrt2, 1.0),
        sqrt2 * 0x1p20,
        sqrt2 * 0x1p-20,
        std::nextafter(1024.0, 0.0),
        std::nextafter(1.0 / 1024, 1.0),
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(),
    };
    for (const double x : cases) {
        const double expected = std::log10(x);
        EXPECT_LE(std::fabs(DecimalLogarithm(x).ToDouble() - expected), std::fabs(expected) * 0x1p-52) << x;
    }
}

struct FaultCase {
    const char* behaviour;
    Extended x;
    const char* fault;
};

TEST(DecimalLogarithm, ZeroDividesByZeroAndBelowZeroIsInvalid) {
    const FaultCase cases[] = {
        {"zero", Extended(0), "EZeroDivide"},
        {"negative zero", Extended(-0.0), "EZeroDivide"},
        {"a negative value", Extended(-10), "EInvalidOp"},
        {"the smallest negative subnormal", -Extended::FromBits(0, 1), "EInvalidOp"},
        {"minus infinity", Extended(-std::numeric_limits<double>::infinity()), "EInvalidOp"},
        {"a NaN", Extended(std::numeric_limits<double>::quiet_NaN()), "EInvalidOp"},
    };
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        std::feclearexcept(FE_ALL_EXCEPT);
        try {
            DecimalLogarithm(c.x);
            ADD_FAILURE() << "no fault";
        } catch (const calc::EMathError& e) {
            EXPECT_STREQ(e.ClassName(), c.fault);
        }
        EXPECT_EQ(std::fetestexcept(FE_ALL_EXCEPT), 0) << "flags left pending";
    }
    const Extended infinity = Extended(std::numeric_limits<double>::infinity());
    EXPECT_EQ(DecimalLogarithm(infinity), infinity);
}

// One step of the last place up or down, across a power of two; normal values only.
Extended NextUp(Extended x) {
    if (x.Significand() == ~std::uint64_t{0})
        return Extended::FromBits(static_cast<std::uint16_t>(x.SignAndExponent() + 1), std::uint64_t{1} << 63);
    return Extended::FromBits(x.SignAndExponent(), x.Significand() + 1);
}

Extended NextDown(Extended x) {
    if (x.Significand() == std::uint64_t{1} << 63)
        return Extended::FromBits(static_cast<std::uint16_t>(x.SignAndExponent() - 1), ~std::uint64_t{0});
    return Extended::FromBits(x.SignAndExponent(), x.Significand() - 1);
}

// Across the points where the reduction changes m and e, lg never steps down.
TEST(DecimalLogarithm, NeverFallsAcrossTheReductionsTurns) {
    const Extended sqrt2 = Sqrt(Extended(2));
    const Extended turns[] = {sqrt2, sqrt2 * 1024, sqrt2 / 1024, Extended(1), Extended(2), Extended(1) / 1024};
    for (const Extended& turn : turns) {
        SCOPED_TRACE(turn.ToDouble());
        Extended x = turn;
        for (int step = 0; step < 8; ++step) x = NextDown(x);
        Extended before = DecimalLogarithm(x);
        for (int step = 0; step < 16; ++step) {
            x = NextUp(x);
            const Extended now = DecimalLogarithm(x);
            EXPECT_GE(now, before) << "step " << step;
            before = now;
        }
    }
}

}  // namespace

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>

#include "engine_bits.h"
#include "exact_formats.h"
#include "reference_number_text.h"

namespace differential {
namespace {

// (significand) · 2^exponent, exact.
Ext Power(unsigned long long significand, long exponent) {
    Ext value;
    mpfr_set_uj(value.get(), significand, MPFR_RNDN);
    mpfr_mul_2si(value.get(), value.get(), exponent, MPFR_RNDN);
    return value;
}

// The engine value (significand) · 2^exponent, built from its bit pattern; normal results only.
calc::Extended EngineValue(unsigned long long significand, long exponent) {
    const int width = std::bit_width(significand);
    return calc::Extended::FromBits(static_cast<std::uint16_t>(exponent + width - 1 + 16383),
                                    significand << (64 - width));
}

// The model's exponent range and subnormals are those of the engine's extended format.
TEST(ReferenceModel, ExtendedRangeEndsWhereTheEngineFormatEnds) {
    const ExtendedRange range;
    const Ext smallest = Power(1, -16445);
    const calc::Extended engineSmallest = calc::Extended::FromBits(0, 1);
    EXPECT_EQ(BitsOf(smallest), BitsOf(engineSmallest));
    EXPECT_EQ(BitsOf(Power(1, -16382)), BitsOf(EngineValue(1, -16382)));
    const Ext largest = Power(~0ULL, 16320);
    EXPECT_EQ(BitsOf(largest), BitsOf(EngineValue(~0ULL, 16320)));

    EXPECT_TRUE(MulUi(largest, 2).IsInf());
    EXPECT_TRUE(Add(largest, Power(1, 16319)).IsInf()) << "half an ulp above the largest value rounds to even: up";
    EXPECT_EQ(BitsOf(Add(largest, Power(1, 16318))), BitsOf(EngineValue(~0ULL, 16320)));

    EXPECT_EQ(BitsOf(DivUi(smallest, 2)), BitsOf(engineSmallest / 2)) << "half the smallest subnormal ties to zero";
    EXPECT_TRUE(DivUi(smallest, 2).IsZero());
    const Ext threeHalves = DivUi(MulUi(smallest, 3), 2);
    EXPECT_EQ(BitsOf(threeHalves), BitsOf(engineSmallest * 3 / 2)) << "1.5 subnormal steps tie to the even 2";
    EXPECT_EQ(BitsOf(threeHalves), BitsOf(2 * engineSmallest));
}

// Rounding inside the subnormal range is done once, as the engine does it.
TEST(ReferenceModel, SubnormalExtendedResultsRoundLikeTheEngine) {
    const ExtendedRange range;
    const calc::Extended engine = EngineValue(1, -16382);
    const calc::Extended seventenths = calc::Extended(7) / 10;
    Ext model = Power(1, -16382);
    for (unsigned divisor : {3u, 7u, 10u, 1000u, 12345u}) {
        const calc::Extended quotient = engine / divisor;
        const Ext modelQuotient = DivUi(model, divisor);
        EXPECT_EQ(BitsOf(modelQuotient), BitsOf(quotient)) << "smallest normal / " << divisor;
        const calc::Extended product = quotient * seventenths;
        EXPECT_EQ(BitsOf(Mul(modelQuotient, NearestExtended("0.7"))), BitsOf(product))
            << "smallest normal / " << divisor << " * 0.7";
    }
}

// The store into a double rounds once, into 53 bits and the double range with its subnormals.
TEST(ReferenceModel, DoubleStoreMatchesTheEngineConversion) {
    const ExtendedRange range;
    struct Case {
        unsigned long long significand;
        long exponent;
    };
    const Case cases[] = {
        {(1ULL << 53) - 1, 971},       // the largest double
        {(1ULL << 54) - 1, 970},       // halfway to 2^1024: overflows
        {(1ULL << 63) - 1, 961},       // just below that halfway point
        {1, -1074},                    // the smallest subnormal
        {1, -1075},                    // half of it: zero
        {3, -1076},                    // three quarters: the smallest subnormal
        {3, -1075},                    // one and a half: two
        {(1ULL << 62) + 1, -1137},     // just above half of the smallest subnormal
        {(1ULL << 53) - 1, -1075},     // halfway between the largest subnormal and the smallest normal
        {0xFFFFFFFFFFFFFC00ULL, -64},  // halfway between two doubles below 1, odd below: up
        {0xFFFFFFFFFFFFF400ULL, -64},  // halfway, even below: down
    };
    for (const Case& c : cases) {
        const Ext value = Power(c.significand, c.exponent);
        const calc::Extended engineValue = EngineValue(c.significand, c.exponent);
        ASSERT_EQ(BitsOf(value), BitsOf(engineValue));
        const double engine = engineValue.ToDouble();
        const std::optional<Ext> stored = StoreDouble(value);
        if (std::isinf(engine)) {
            EXPECT_FALSE(stored) << value.ToString();
        } else {
            ASSERT_TRUE(stored) << value.ToString();
            EXPECT_EQ(DoubleBitsOf(*stored), std::bit_cast<std::uint64_t>(engine)) << value.ToString();
        }
    }
}

// A memory image reads as the engine reads it into an operation: the encodings the x87 refuses
// as operands (unnormals, pseudo-infinities, pseudo-NaNs) give no value and a NaN.
TEST(ReferenceModel, ValueOfBitsReadsAMemoryImageAsTheEngineDoes) {
    const ExtendedRange range;
    const ExtendedBits images[] = {
        {0x3FFF, 0x8000000000000000ULL},  // 1
        {0xBFFE, 0xC000000000000000ULL},  // -0.75
        {0x7FFE, ~0ULL},                  // the largest value
        {0x0000, 1},                      // the smallest subnormal
        {0x8000, 0},                      // -0
        {0x0000, 0x8000000000000000ULL},  // a pseudo-denormal: 2^-16382
        {0x8000, 0xC000000000000001ULL},  // a negative pseudo-denormal
        {0xFFFF, 0x8000000000000000ULL},  // -infinity
        {0x7FFF, 0xC000000000000000ULL},  // a quiet NaN
        {0x3FFF, 0x4000000000000000ULL},  // an unnormal
        {0x0001, 0x0000000000000001ULL},  // an unnormal at the lowest normal exponent
        {0x7FFF, 0},                      // a pseudo-infinity
        {0xFFFF, 0x4000000000000000ULL},  // a pseudo-NaN
    };
    volatile double one = 1;  // not a constant, so the multiplication is not folded away
    for (const ExtendedBits& image : images) {
        const calc::Extended read =
            calc::Extended::FromBits(image.signExponent, image.significand) * calc::Extended(one);
        const std::optional<Ext> model = ValueOfBits(image);
        if (!model || model->IsNan()) {
            EXPECT_TRUE(read.IsNaN()) << ToString(image);
        } else {
            EXPECT_EQ(BitsOf(*model), BitsOf(read)) << ToString(image);
        }
    }
}

// The reference itself gives the known texts and values of the number format.
TEST(ReferenceModel, FormatGivesTheKnownTexts) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0.00001, "1E-5"},
        {0.000015, "1,5E-5"},
        {0.0001, "0,0001"},
        {0.00125, "0,00125"},
        {0.5, "0,5"},
        {-2.5, "-2,5"},
        {0.0, "0"},
        {-0.0, "0"},
        {100, "100"},
        {1e14, "100000000000000"},
        {1e15, "1E15"},
        {1.42e16, "1,42E16"},
        {1e100, "1E100"},
        {1.0 / 3, "0,333333333333333"},
        {2.0 / 3, "0,666666666666667"},
        {10.0 / 3, "3,33333333333333"},
        {0.1 + 0.2, "0,3"},
        {DBL_MAX, "1,79769313486232E308"},
        {std::ldexp(1.0, -22), "2,38418579101563E-7"},
        {std::nextafter(100000.0, 0.0), "100000"},
        {std::nextafter(1e15, 0.0), "1E15"},
        {std::nextafter(0.0001, 0.0), "0,0001"},
    };
    for (const auto& c : cases) EXPECT_EQ(ReferenceFormatNumber(Ext(c.value), ","), c.text) << c.value;
    EXPECT_EQ(ReferenceFormatNumber(Ext(0.000015), "."), "1.5E-5");
}

TEST(ReferenceModel, ParseGivesTheKnownValuesAndFailures) {
    const ExtendedRange range;
    const struct {
        const char* text;
        double value;
    } numbers[] = {
        {"12,5", 12.5}, {"+12,5", 12.5}, {"-12,5", -12.5}, {"12,5e2", 1250}, {"12,5E+2", 1250}, {"125e-2", 1.25},
        {"1e", 1},      {"1e+", 1},      {"1e-", 1},       {",", 0},         {",5", 0.5},       {"5,", 5},
        {"007", 7},     {"00,500", 0.5}, {"1e-4999", 0},   {" 7 ", 7},
    };
    for (const auto& number : numbers) {
        const std::optional<Ext> parsed = ReferenceParseNumber(number.text, ",");
        ASSERT_TRUE(parsed) << number.text;
        EXPECT_EQ(BitsOf(*parsed), BitsOf(calc::Extended(number.value))) << number.text;
    }
    const std::optional<Ext> negativeZero = ReferenceParseNumber("-,", ",");
    ASSERT_TRUE(negativeZero);
    EXPECT_EQ(BitsOf(*negativeZero), BitsOf(calc::Extended(-0.0)));
    const std::optional<Ext> large = ReferenceParseNumber("1e0499", ",");
    ASSERT_TRUE(large);
    EXPECT_EQ(mpfr_get_exp(large->get()), mpfr_get_exp(NearestPowerOfTen(499).get()));

    for (const char* text : {"1e4999", "1e5000", "", "+", "-", "e5", "12.5", "1 000", "1,000,5", "- 5", "5 e3", "5e 3",
                             "0x10", "INF", "NAN", "\t5"}) {
        EXPECT_FALSE(ReferenceParseNumber(text, ",")) << text;
    }
    EXPECT_TRUE(ReferenceParseNumber("12.5", "."));
    EXPECT_FALSE(ReferenceParseNumber("12,5", "."));
}

}  // namespace
}  // namespace differential

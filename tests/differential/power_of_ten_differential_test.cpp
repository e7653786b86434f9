/*
 * Checks the engine's powers of ten and its scaling by them against the reference, bit for bit.
 * Comparing bits rather than values also tells the two zeros apart. Nothing is random here: the
 * case index maps straight to an exponent, and one ExtendedRange covers each whole test.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "engine_bits.h"
#include "exact_formats.h"
#include "mismatch_log.h"
#include "calc/nearest_power_of_ten.h"
#include "reference_power_of_ten.h"
#include "calc/scale_by_power_of_ten.h"

namespace differential {
namespace {

// Every power of ten of the extended range, built by the engine from the exact integer.
TEST(PowerOfTenDifferential, EveryNearestPowerIsTheReferenceNearestValue) {
    const ExtendedRange range;
    MismatchLog log("NearestPowerOfTen");
    // The cases are n = 0 to 4932; 10^4933 would pass the largest extended value, about
    // 1.19·10^4932.
    log.RunCases(4933, [&](long long n) {
        const ExtendedBits expected = BitsOf(NearestPowerOfTen(static_cast<unsigned long>(n)));
        const ExtendedBits got = BitsOf(calc::NearestPowerOfTen(static_cast<unsigned>(n)));
        if (got != expected)
            log.Add("10^" + std::to_string(n) + ": expected " + ToString(expected) + ", got " + ToString(got));
    });
}

// Every exponent the scaling accepts, on values whose products reach overflow and the subnormals.
TEST(PowerOfTenDifferential, ScalingMatchesTheReferenceForEveryExponent) {
    const ExtendedRange range;
    const double values[] = {1, -3, 0.7, 12345.678, DBL_MAX, DBL_TRUE_MIN};
    MismatchLog log("ScaleByPowerOfTen");
    constexpr int kLowest = -5200, kHighest = 5119;
    for (const double x : values) {
        // One log serves all six values, so the mismatch limit is shared: once it is reached, the
        // remaining values run no cases. The index maps 0 to -5200 and 10319 to 5119.
        log.RunCases(kHighest - kLowest + 1, [&](long long i) {
            const int k = kLowest + static_cast<int>(i);
            const ExtendedBits expected = BitsOf(ReferenceScaleByPowerOfTen(Ext(x), k));
            const ExtendedBits got = BitsOf(calc::ScaleByPowerOfTen(x, k));
            if (got != expected) {
                log.Add(std::to_string(x) + " · 10^" + std::to_string(k) + ": expected " + ToString(expected) +
                        ", got " + ToString(got));
            }
        });
    }
}

}  // namespace
}  // namespace differential

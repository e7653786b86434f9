#include "decimal_logarithm.h"

#include <array>
#include <cstdint>

#include "exceptions.h"
#include "floating_point_env.h"

namespace calc {

namespace {

constexpr std::uint16_t kExponentBias = 16383;
constexpr std::uint16_t kExponentMask = 0x7FFF;
constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;

// lg 2 and lg e, each the nearest extended value, as bit patterns: no conversion that could round
// differently from one arithmetic to the other.
const Extended kLg2 = Extended::FromBits(0x3FFD, 0x9A209A84FBCFF799);
const Extended kLgE = Extended::FromBits(0x3FFD, 0xDE5BD8A937287195);
const Extended kSqrt2 = Sqrt(Extended(2));
// 2^64, to bring a subnormal into the normal range exactly.
const Extended kTwoTo64 = Extended::FromBits(kExponentBias + 64, kLeadingBit);

// ln m = 2·atanh s = 2s·(1 + s²/3 + s⁴/5 + …), s = (m − 1)/(m + 1). With m within [1/√2, √2],
// |s| <= 0.1716 and the terms from s²⁶ on stay below the format's last place.
constexpr int kSeriesTerms = 13;
const std::array<Extended, kSeriesTerms> kSeriesCoefficients = [] {
    std::array<Extended, kSeriesTerms> coefficients;
    for (int k = 0; k < kSeriesTerms; ++k) coefficients[k] = Extended(1) / (2 * k + 1);
    return coefficients;
}();

template <typename Fault>
[[noreturn]] void Raise() {
    ResetFloatingPoint();
    throw Fault();
}

}  // namespace

Extended DecimalLogarithm(Extended x) {
    if (!(x > 0)) {
        if (x.IsZero()) Raise<EZeroDivide>();
        Raise<EInvalidOp>();
    }
    if (x.IsInf()) return x;

    // x = m·2^e with m in [1, 2), read from the format's fields; every step here is exact.
    int e = 0;
    if ((x.SignAndExponent() & kExponentMask) == 0) {
        x = x * kTwoTo64;
        e = -64;
    }
    e += (x.SignAndExponent() & kExponentMask) - kExponentBias;
    Extended m = Extended::FromBits(kExponentBias, x.Significand());
    if (m > kSqrt2) {
        m = m / 2;
        ++e;
    }

    const Extended s = (m - 1) / (m + 1);
    const Extended s2 = s * s;
    Extended series = kSeriesCoefficients[kSeriesTerms - 1];
    for (int k = kSeriesTerms - 2; k >= 0; --k) series = series * s2 + kSeriesCoefficients[k];
    const Extended ln = (s + s) * series;
    return Extended(e) * kLg2 + ln * kLgE;
}

}  // namespace calc

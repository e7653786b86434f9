#include "operand_draws.h"

#include <algorithm>
#include <bit>

namespace arithmetic {

namespace {
constexpr std::uint64_t kLeadingBit = std::uint64_t{1} << 63;
constexpr int kBias = 16383;
constexpr int kTopExponent = 0x7FFE;
}  // namespace

std::uint64_t OperandDraws::Significand() {
    const int style = Between(0, 19);
    if (style < 8) return kLeadingBit | Next();
    if (style < 14) {
        // The leading bit and a few more: sums, products and quotients that are exact or tie.
        std::uint64_t significand = kLeadingBit;
        for (int k = Between(0, 3); k > 0; --k) significand |= std::uint64_t{1} << Between(0, 62);
        return significand;
    }
    if (style < 17) {
        // A run of ones from the top, or ones with a run of zeros below: carries all the way up.
        const int ones = Between(1, 64);
        const std::uint64_t run = ones == 64 ? ~std::uint64_t{0} : ~(~std::uint64_t{0} >> ones);
        return Chance(0.5) ? run : run | (Next() & ((std::uint64_t{1} << Between(0, 63)) - 1));
    }
    // A widened double: 53 significant bits.
    return kLeadingBit | (Next() & 0x7FFFFFFFFFFFF800ULL);
}

Bits OperandDraws::Special() {
    switch (Between(0, 7)) {
    case 0: return {Sign(), 0};
    case 1: return {static_cast<std::uint16_t>(Sign() | 0x7FFF), kLeadingBit};
    case 2:
        return {static_cast<std::uint16_t>(Sign() | 0x7FFF), 0xC000000000000000ULL | NextShiftedRight(Between(2, 64))};
    case 3: return {static_cast<std::uint16_t>(Sign() | 0x7FFF), kLeadingBit | (Next() >> Between(2, 63))};
    case 4: return {0xFFFF, 0xC000000000000000ULL};
    case 5: return {Sign(), kLeadingBit | Next()};                     // pseudo-denormal
    case 6: return {static_cast<std::uint16_t>(Next()), Next() >> 1};  // unnormal, pseudo-infinity or pseudo-NaN
    default: return {static_cast<std::uint16_t>(Next()), Next()};
    }
}

Bits OperandDraws::Finite(int biasedLow, int biasedHigh) {
    const int high = std::clamp(biasedHigh, 0, kTopExponent);
    const int biased = Between(std::clamp(biasedLow, 0, high), high);
    if (biased == 0) return {Sign(), Significand() >> Between(1, 63)};
    return {static_cast<std::uint16_t>(Sign() | biased), Significand()};
}

Bits OperandDraws::Value() {
    const int kind = Between(0, 99);
    if (kind < 6) return Special();
    if (kind < 16) return Finite(0, 0);
    if (kind < 24) return Finite(1, 80);
    if (kind < 32) return Finite(kTopExponent - 80, kTopExponent);
    if (kind < 72) return Finite(kBias - 70, kBias + 70);
    return Finite(1, kTopExponent);
}

Bits OperandDraws::Addend(const Bits& first) {
    if (Chance(0.3)) return Value();
    const int exponent = first.signAndExponent & 0x7FFF;
    const int distance = Between(0, 70);
    Bits addend = Finite(exponent - distance, exponent - distance);
    if (Chance(0.3)) {
        // A near copy of the first operand: subtraction cancels most of it.
        addend = {static_cast<std::uint16_t>(Sign() | exponent), first.significand ^ NextShiftedRight(Between(1, 64))};
        if (exponent != 0) addend.significand |= kLeadingBit;
    }
    return addend;
}

Bits OperandDraws::Factor(const Bits& first, bool forDivision) {
    if (Chance(0.4)) return Value();
    const int exponent = std::max(first.signAndExponent & 0x7FFF, 1) - kBias;
    // The result's unbiased exponent: in or near the subnormal range, or at the overflow edge.
    const int target = Chance(0.6) ? Between(-16382 - 70, -16382 + 2) : Between(16383 - 2, 16383);
    const int other = forDivision ? exponent - target : target - exponent;
    return Finite(other + kBias - 1, other + kBias + 1);
}

Bits OperandDraws::Radicand() {
    if (Chance(0.4)) return Value();
    // A root with at most 32 significant bits has an exact square; a neighbour of it is as hard as
    // it gets. The exponent is doubled into range.
    const std::uint64_t root = (kLeadingBit | Next()) >> 32;
    std::uint64_t square = root * root;
    const int shift = std::countl_zero(square);
    square <<= shift;
    if (Chance(0.5)) square += Chance(0.5) ? 1 : ~std::uint64_t{0};
    if ((square & kLeadingBit) == 0) square = kLeadingBit;
    const int exponent = 2 * Between(-8190, 8190) + 1 - shift;
    return {static_cast<std::uint16_t>(std::clamp(exponent + kBias, 1, kTopExponent)), square};
}

Bits OperandDraws::NearDoubleEdge() {
    if (Chance(0.2)) return Value();
    int biasedDouble;
    const int region = Between(0, 2);
    if (region == 0) biasedDouble = Between(-70, 2);           // subnormal doubles and their lower end
    else if (region == 1) biasedDouble = Between(2044, 2048);  // the overflow edge
    else biasedDouble = Between(1, 2046);
    // The bits a double drops: 11, plus one for each step below the normal range.
    const int dropped = std::min(11 + std::max(1 - biasedDouble, 0), 64);
    std::uint64_t significand = kLeadingBit | Next();
    if (Chance(0.7)) {
        const std::uint64_t tie = std::uint64_t{1} << (dropped - 1);
        significand = (significand & ~(tie | (tie - 1))) | tie;
        if (dropped == 64) significand = kLeadingBit;
        if (Chance(0.3)) significand += Chance(0.5) ? 1 : ~std::uint64_t{0};
        if (Chance(0.2)) significand = ~std::uint64_t{0} << (dropped - 1);
        significand |= kLeadingBit;
    }
    return {static_cast<std::uint16_t>(Sign() | (biasedDouble - 1023 + kBias)), significand};
}

Bits OperandDraws::NearInteger() {
    if (Chance(0.15)) return Value();
    const int exponent = Between(-3, 66);
    std::uint64_t significand = Significand();
    const int fractionBits = 63 - exponent;
    if (fractionBits > 0 && fractionBits <= 64 && Chance(0.6)) {
        // Exactly halfway, or one unit either side of it.
        const std::uint64_t half = std::uint64_t{1} << (fractionBits - 1);
        significand = (significand & ~(half | (half - 1))) | half | kLeadingBit;
        if (Chance(0.3)) significand += Chance(0.5) ? 1 : ~std::uint64_t{0};
        significand |= kLeadingBit;
    }
    return {static_cast<std::uint16_t>(Sign() | (exponent + kBias)), significand};
}

Bits OperandDraws::Comparand(const Bits& first) {
    switch (Between(0, 5)) {
    case 0: return first;
    case 1: return {static_cast<std::uint16_t>(first.signAndExponent ^ 0x8000), first.significand};
    case 2: return {first.signAndExponent, first.significand + (Chance(0.5) ? 1 : ~std::uint64_t{0})};
    case 3: return {static_cast<std::uint16_t>(first.signAndExponent + (Chance(0.5) ? 1 : -1)), first.significand};
    default: return Value();
    }
}

std::uint64_t OperandDraws::DoubleBits() {
    std::uint64_t bits = Next();
    switch (Between(0, 4)) {
    case 0: bits &= 0x800FFFFFFFFFFFFFULL; break;  // zeros and subnormals
    case 1: bits |= 0x7FF0000000000000ULL; break;  // infinities and NaNs
    case 2: bits &= 0x800FFFFFFFFFFFFFULL | (Next() & 0x7FF0000000000000ULL); break;
    default: break;
    }
    return bits;
}

std::int64_t OperandDraws::Integer() {
    const std::uint64_t magnitude = Next() >> Between(0, 63);
    return static_cast<std::int64_t>(Chance(0.5) ? magnitude : 0 - magnitude);
}

}  // namespace arithmetic

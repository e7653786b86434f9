#include "nearest_power_of_ten.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace calc {

namespace {

// 5^n in 32-bit limbs, least significant first; 5^13 is the largest power of five below 2^31,
// so a limb times it plus the carry fits 64 bits.
std::vector<std::uint32_t> PowerOfFive(unsigned n) {
    std::vector<std::uint32_t> limbs{1};
    while (n > 0) {
        const unsigned step = n < 13 ? n : 13;
        std::uint64_t factor = 1;
        for (unsigned i = 0; i < step; ++i) factor *= 5;
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t product = limb * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
        if (carry != 0) limbs.push_back(static_cast<std::uint32_t>(carry));
        n -= step;
    }
    return limbs;
}

}  // namespace

Extended NearestPowerOfTen(unsigned n) {
    // 10^n = 5^n · 2^n: round 5^n to 64 significant bits, then move the binary point.
    const std::vector<std::uint32_t> limbs = PowerOfFive(n);
    const int bitLength = static_cast<int>(32 * limbs.size()) - std::countl_zero(limbs.back());
    auto bit = [&limbs](int i) { return i >= 0 && (limbs[i / 32] >> (i % 32) & 1) != 0; };

    std::uint64_t significand = 0;
    for (int i = bitLength - 1; i >= bitLength - 64; --i) significand = significand << 1 | (bit(i) ? 1 : 0);
    int exponent = bitLength - 1 + static_cast<int>(n);
    const int roundBit = bitLength - 65;
    bool below = false;
    for (int i = roundBit - 1; i >= 0 && !below; --i) below = bit(i);
    if (bit(roundBit) && (below || (significand & 1) != 0)) {
        if (++significand == 0) {
            significand = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    return Extended::FromBits(static_cast<std::uint16_t>(exponent + 16383), significand);
}

}  // namespace calc

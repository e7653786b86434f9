#include "soft_extended.h"

#include <algorithm>
#include <utility>

#include "uint128.h"

namespace calc {

namespace {

constexpr auto kSignBit = SoftExtended::kSignBit;
constexpr auto kExponentMask = SoftExtended::kExponentMask;
constexpr auto kBias = SoftExtended::kBias;
constexpr auto kLeadingBit = SoftExtended::kLeadingBit;
constexpr auto kQuietBit = SoftExtended::kQuietBit;

// The x87 "real indefinite", the result of every invalid operation.
constexpr SoftExtended kDefaultNaN = SoftExtended::FromBits(0xFFFF, 0xC000000000000000ULL);

enum class Kind { Zero, Finite, Infinity, NaN, Unsupported };

Kind KindOf(SoftExtended x) {
    const int exponent = x.SignAndExponent() & kExponentMask;
    const std::uint64_t significand = x.Significand();
    // Without its leading bit a number is an unnormal, a pseudo-infinity or a pseudo-NaN, which the
    // x87 unit refuses; an exponent of 0 with the bit set is a pseudo-denormal, which it accepts.
    if (exponent == kExponentMask) {
        if ((significand & kLeadingBit) == 0) return Kind::Unsupported;
        return significand == kLeadingBit ? Kind::Infinity : Kind::NaN;
    }
    if (exponent == 0) return significand == 0 ? Kind::Zero : Kind::Finite;
    return (significand & kLeadingBit) != 0 ? Kind::Finite : Kind::Unsupported;
}

// Both finite with a nonzero exponent and their leading bit, as nearly every operand is: none of the
// special cases of an operation applies, and Unpack needs no normalization.
bool AreNormal(SoftExtended a, SoftExtended b) {
    const auto isNormal = [](SoftExtended x) {
        const unsigned exponent = x.SignAndExponent() & kExponentMask;
        return exponent - 1 < kExponentMask - 1 && (x.Significand() & kLeadingBit) != 0;
    };
    return isNormal(a) && isNormal(b);
}

// NaNs and the encodings the x87 unit refuses are unordered with everything, themselves included.
bool IsUnordered(Kind kind) { return kind == Kind::NaN || kind == Kind::Unsupported; }

// A finite non-zero value as |x| = significand · 2^(exponent − 63), leading bit set.
struct Unpacked {
    bool negative;
    int exponent;
    std::uint64_t significand;
};

Unpacked Unpack(SoftExtended x) {
    const bool negative = (x.SignAndExponent() & kSignBit) != 0;
    const int exponent = x.SignAndExponent() & kExponentMask;
    if (exponent == 0) {
        // Subnormals and pseudo-denormals are significand · 2^-16445.
        const int shift = std::countl_zero(x.Significand());
        return {negative, 1 - kBias - shift, x.Significand() << shift};
    }
    return {negative, exponent - kBias, x.Significand()};
}

std::uint16_t SignOf(bool negative) { return negative ? kSignBit : 0; }

SoftExtended Zero(bool negative) { return SoftExtended::FromBits(SignOf(negative), 0); }

SoftExtended Infinity(bool negative) {
    return SoftExtended::FromBits(static_cast<std::uint16_t>(SignOf(negative) | kExponentMask), kLeadingBit);
}

SoftExtended Quiet(SoftExtended nan) {
    return SoftExtended::FromBits(nan.SignAndExponent(), nan.Significand() | kQuietBit);
}

// The NaN an operation with a NaN operand gives: a quiet one before a signalling one, else the one
// with the larger significand, else the positive one; always made quiet.
SoftExtended PropagateNaN(SoftExtended a, Kind kindA, SoftExtended b, Kind kindB) {
    if (kindA != Kind::NaN) return Quiet(b);
    if (kindB != Kind::NaN) return Quiet(a);
    const bool quietA = (a.Significand() & kQuietBit) != 0, quietB = (b.Significand() & kQuietBit) != 0;
    if (quietA != quietB) return quietA ? a : b;
    if (a.Significand() != b.Significand()) return Quiet(a.Significand() > b.Significand() ? a : b);
    return Quiet(a.IsNegative() ? b : a);
}

// Rounds |x| = m · 2^(exponent − 127) to nearest even, m with its top bit set and every bit below
// its lowest one or-ed into it; gives a subnormal, a zero or an infinity where the range ends.
SoftExtended RoundAndPackNearRangeEnds(bool negative, int exponent, Uint128 m) {
    int biased = exponent + kBias;
    if (biased >= kExponentMask) return Infinity(negative);
    if (biased <= 0) {
        m = ShiftRightJam(m, 1 - biased);
        biased = 0;
    }
    std::uint64_t significand = m.hi;
    if (m.lo > kLeadingBit || (m.lo == kLeadingBit && (significand & 1) != 0)) {
        if (++significand == 0) {
            significand = kLeadingBit;
            ++biased;
        } else if (biased == 0 && (significand & kLeadingBit) != 0) {
            biased = 1;
        }
    }
    if (biased >= kExponentMask) return Infinity(negative);
    return SoftExtended::FromBits(static_cast<std::uint16_t>(SignOf(negative) | biased), significand);
}

// The same; a result well inside the normal range, as nearly every one is, is rounded here and a
// carry out of the significand cannot reach the infinities.
inline SoftExtended RoundAndPack(bool negative, int exponent, Uint128 m) {
    int biased = exponent + kBias;
    if (biased <= 0 || biased >= kExponentMask - 1) return RoundAndPackNearRangeEnds(negative, exponent, m);
    std::uint64_t significand = m.hi;
    if (m.lo > kLeadingBit || (m.lo == kLeadingBit && (significand & 1) != 0)) {
        if (++significand == 0) {
            significand = kLeadingBit;
            ++biased;
        }
    }
    return SoftExtended::FromBits(static_cast<std::uint16_t>(SignOf(negative) | biased), significand);
}

SoftExtended Pack(const Unpacked& x) { return RoundAndPack(x.negative, x.exponent, {x.significand, 0}); }

struct RootAndRemainder {
    std::uint64_t root;
    Uint128 remainder;
};

// The part of an exact quotient or root below its 64 bits, as the low half of m for RoundAndPack:
// zero, below a half, exactly a half or above it.
std::uint64_t TailBits(bool zero, std::strong_ordering toHalf) {
    if (zero) return 0;
    if (toHalf < 0) return 1;
    return toHalf == 0 ? kLeadingBit : kLeadingBit | 1;
}

// floor(√m) and m − floor(√m)² for m in [2^62, 2^64).
RootAndRemainder SquareRootOfWord(std::uint64_t m) {
    // The tangents of √ at 2^62 and 2^64 both lie above it and the lower one is at most 6% high;
    // Newton's step from above then falls onto the floor of the root within five divisions.
    std::uint64_t x = std::min((m >> 32) + (std::uint64_t{1} << 30), (m >> 33) + (std::uint64_t{1} << 31));
    for (;;) {
        const std::uint64_t next = (x + m / x) / 2;
        if (next >= x) break;
        x = next;
    }
    return {x, {0, m - x * x}};
}

// floor(√n) and n − floor(√n)² for n in [2^126, 2^128), by Zimmermann's Karatsuba square root on
// 32-bit digits: the root of the top word, one division for the next 32 bits, one correction.
RootAndRemainder SquareRootWithRemainder(Uint128 n) {
    const auto [high, highRemainder] = SquareRootOfWord(n.hi);
    const std::uint64_t r = highRemainder.lo;  // at most 2·high, below 2^33
    // (r·2^32 + next digit) / (2·high): at most 66 bits over 33, a quotient of at most 2^32.
    const auto [q, u] = calc::Divide({r >> 32, r << 32 | n.lo >> 32}, 2 * high);
    Uint128 root{0, high << 32};
    root = root + Uint128{0, q};
    // n − root² = u·2^32 + last digit − q², which is at least −2·root: one step down mends it.
    const Uint128 gained{u >> 32, u << 32 | (n.lo & 0xFFFFFFFF)};
    const Uint128 qSquared = q >> 32 != 0 ? Uint128{1, 0} : Uint128{0, q * q};
    if (gained < qSquared) {
        root = root - Uint128{0, 1};
        const Uint128 twiceRootPlusOne = ShiftLeft(root, 1) + Uint128{0, 1};
        return {root.lo, gained + twiceRootPlusOne - qSquared};
    }
    return {root.lo, gained - qSquared};
}

}  // namespace

SoftExtended SoftExtended::Add(SoftExtended a, SoftExtended b, bool subtract) {
    const bool negativeB = b.IsNegative() != subtract;
    if (!AreNormal(a, b)) {
        const Kind kindA = KindOf(a), kindB = KindOf(b);
        if (kindA == Kind::Unsupported || kindB == Kind::Unsupported) return kDefaultNaN;
        if (kindA == Kind::NaN || kindB == Kind::NaN) return PropagateNaN(a, kindA, b, kindB);
        if (kindA == Kind::Infinity || kindB == Kind::Infinity) {
            if (kindA == Kind::Infinity && kindB == Kind::Infinity && a.IsNegative() != negativeB) return kDefaultNaN;
            return kindA == Kind::Infinity ? a : Infinity(negativeB);
        }
        if (kindB == Kind::Zero) return kindA == Kind::Zero ? Zero(a.IsNegative() && negativeB) : Pack(Unpack(a));
        if (kindA == Kind::Zero) return Pack(Unpack(subtract ? -b : b));
    }

    Unpacked y = Unpack(b);
    y.negative = negativeB;
    Unpacked x = Unpack(a);
    if (x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand)) std::swap(x, y);
    const Uint128 larger{x.significand, 0};
    const Uint128 smaller = ShiftRightJam({y.significand, 0}, x.exponent - y.exponent);
    if (x.negative == y.negative) {
        const Uint128 sum = larger + smaller;
        if (sum < larger) {
            // Carried out of 128 bits: one more bit on top.
            Uint128 shifted = ShiftRightJam(sum, 1);
            shifted.hi |= kLeadingBit;
            return RoundAndPack(x.negative, x.exponent + 1, shifted);
        }
        return RoundAndPack(x.negative, x.exponent, sum);
    }
    const Uint128 difference = larger - smaller;
    if (difference == Uint128{}) return Zero(false);
    const int shift = CountLeadingZeros(difference);
    return RoundAndPack(x.negative, x.exponent - shift, ShiftLeft(difference, shift));
}

SoftExtended SoftExtended::Multiply(SoftExtended a, SoftExtended b) {
    const bool negative = a.IsNegative() != b.IsNegative();
    if (!AreNormal(a, b)) {
        const Kind kindA = KindOf(a), kindB = KindOf(b);
        if (kindA == Kind::Unsupported || kindB == Kind::Unsupported) return kDefaultNaN;
        if (kindA == Kind::NaN || kindB == Kind::NaN) return PropagateNaN(a, kindA, b, kindB);
        if (kindA == Kind::Infinity || kindB == Kind::Infinity) {
            if (kindA == Kind::Zero || kindB == Kind::Zero) return kDefaultNaN;
            return Infinity(negative);
        }
        if (kindA == Kind::Zero || kindB == Kind::Zero) return Zero(negative);
    }

    const Unpacked x = Unpack(a), y = Unpack(b);
    const Uint128 product = calc::Multiply(x.significand, y.significand);
    const int shift = CountLeadingZeros(product);
    return RoundAndPack(negative, x.exponent + y.exponent + 1 - shift, ShiftLeft(product, shift));
}

SoftExtended SoftExtended::Divide(SoftExtended a, SoftExtended b) {
    const bool negative = a.IsNegative() != b.IsNegative();
    if (!AreNormal(a, b)) {
        const Kind kindA = KindOf(a), kindB = KindOf(b);
        if (kindA == Kind::Unsupported || kindB == Kind::Unsupported) return kDefaultNaN;
        if (kindA == Kind::NaN || kindB == Kind::NaN) return PropagateNaN(a, kindA, b, kindB);
        if (kindA == Kind::Infinity) return kindB == Kind::Infinity ? kDefaultNaN : Infinity(negative);
        if (kindB == Kind::Infinity) return Zero(negative);
        if (kindB == Kind::Zero) return kindA == Kind::Zero ? kDefaultNaN : Infinity(negative);
        if (kindA == Kind::Zero) return Zero(negative);
    }

    const Unpacked x = Unpack(a), y = Unpack(b);
    // The numerator is placed so that the quotient has exactly 64 bits.
    const bool atLeastOne = x.significand >= y.significand;
    const Uint128 numerator = atLeastOne ? Uint128{x.significand >> 1, x.significand << 63} : Uint128{x.significand, 0};
    const auto [quotient, remainder] = calc::Divide(numerator, y.significand);
    const std::uint64_t tail = TailBits(remainder == 0, remainder <=> y.significand - remainder);
    return RoundAndPack(negative, x.exponent - y.exponent - (atLeastOne ? 0 : 1), {quotient, tail});
}

SoftExtended SoftExtended::SquareRoot(SoftExtended a) {
    switch (KindOf(a)) {
    case Kind::Unsupported: return kDefaultNaN;
    case Kind::NaN: return Quiet(a);
    case Kind::Zero: return a;
    case Kind::Infinity: return a.IsNegative() ? kDefaultNaN : a;
    case Kind::Finite: break;
    }
    if (a.IsNegative()) return kDefaultNaN;

    // |a| = n · 2^p with n in [2^126, 2^128) and p even, so that √n has exactly 64 bits.
    const Unpacked x = Unpack(a);
    const bool oddExponent = (x.exponent & 1) != 0;
    const Uint128 n = oddExponent ? Uint128{x.significand, 0} : Uint128{x.significand >> 1, x.significand << 63};
    const int p = x.exponent - (oddExponent ? 127 : 126);

    const auto [root, remainder] = SquareRootWithRemainder(n);
    // √n lies above root + ½ exactly when n > root² + root, that is when the remainder exceeds the root.
    const bool exact = remainder == Uint128{};
    const std::uint64_t tail = exact ? 0 : (Uint128{0, root} < remainder ? kLeadingBit | 1 : 1);
    return RoundAndPack(false, p / 2 + 63, {root, tail});
}

std::partial_ordering SoftExtended::Compare(SoftExtended a, SoftExtended b) {
    const Kind kindA = KindOf(a), kindB = KindOf(b);
    if (IsUnordered(kindA) || IsUnordered(kindB)) return std::partial_ordering::unordered;
    if (kindA == Kind::Zero && kindB == Kind::Zero) return std::partial_ordering::equivalent;
    if (a.IsNegative() != b.IsNegative())
        return a.IsNegative() ? std::partial_ordering::less : std::partial_ordering::greater;

    // Magnitudes: zero below every finite value, infinity above.
    struct Rank {
        int exponent;
        std::uint64_t significand;
        auto operator<=>(const Rank&) const = default;
    };
    auto rank = [](SoftExtended x, Kind kind) -> Rank {
        if (kind == Kind::Zero) return {-100000, 0};
        if (kind == Kind::Infinity) return {100000, 0};
        const Unpacked u = Unpack(x);
        return {u.exponent, u.significand};
    };
    const std::strong_ordering magnitude = rank(a, kindA) <=> rank(b, kindB);
    return a.IsNegative() ? 0 <=> magnitude : magnitude;
}

SoftExtended SoftExtended::RoundToInteger() const {
    switch (KindOf(*this)) {
    case Kind::Unsupported: return kDefaultNaN;
    case Kind::NaN: return Quiet(*this);
    case Kind::Zero:
    case Kind::Infinity: return *this;
    case Kind::Finite: break;
    }
    const Unpacked x = Unpack(*this);
    if (x.exponent >= 63) return *this;
    if (x.exponent < -1) return Zero(x.negative);
    const int fractionBits = 63 - x.exponent;
    const std::uint64_t integer = fractionBits == 64 ? 0 : x.significand >> fractionBits;
    const std::uint64_t fraction =
        fractionBits == 64 ? x.significand : x.significand & ((std::uint64_t{1} << fractionBits) - 1);
    const std::uint64_t half = std::uint64_t{1} << (fractionBits - 1);
    const bool up = fraction > half || (fraction == half && (integer & 1) != 0);
    return FromMagnitude(x.negative, integer + (up ? 1 : 0));
}

std::uint64_t SoftExtended::ToUint64() const {
    if (KindOf(*this) != Kind::Finite) return 0;
    const Unpacked x = Unpack(*this);
    return x.exponent < 0 ? 0 : x.significand >> (63 - x.exponent);
}

double SoftExtended::ToDoubleOutsideNormalRange() const {
    const std::uint64_t sign = IsNegative() ? std::uint64_t{1} << 63 : 0;
    constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 52) - 1;
    switch (KindOf(*this)) {
    case Kind::Unsupported: return BitCast<double>(0xFFF8000000000000ULL);
    case Kind::NaN:
        return BitCast<double>(sign | 0x7FF0000000000000ULL | ((significand_ | kQuietBit) >> 11 & kFractionMask));
    case Kind::Infinity: return BitCast<double>(sign | 0x7FF0000000000000ULL);
    case Kind::Zero: return BitCast<double>(sign);
    case Kind::Finite: break;
    }
    const Unpacked x = Unpack(*this);
    const std::uint64_t infinity = sign | 0x7FF0000000000000ULL;
    int biased = x.exponent + 1023;
    if (biased >= 0x7FF) return BitCast<double>(infinity);
    // Below the normal range the significand loses one more bit per step, down to none at all.
    const int dropped = biased >= 1 ? 11 : 11 + (1 - biased);
    if (biased < 1) biased = 0;
    if (dropped > 64) return BitCast<double>(sign);
    const std::uint64_t kept = dropped == 64 ? 0 : x.significand >> dropped;
    const std::uint64_t rest = dropped == 64 ? x.significand : x.significand & ((std::uint64_t{1} << dropped) - 1);
    const std::uint64_t half = std::uint64_t{1} << (dropped - 1);
    std::uint64_t bits = (static_cast<std::uint64_t>(biased) << 52) + (biased == 0 ? kept : kept & kFractionMask);
    // A carry out of the fraction moves into the exponent, which is the next double up.
    if (rest > half || (rest == half && (kept & 1) != 0)) ++bits;
    if (bits >= 0x7FF0000000000000ULL) return BitCast<double>(infinity);
    return BitCast<double>(sign | bits);
}

}  // namespace calc

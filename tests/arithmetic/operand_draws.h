// Random 80-bit operands, weighted to the places where rounding and the ends of the range decide:
// halfway cases, subnormals, the overflow edge, NaNs and the encodings the x87 unit rejects.
#pragma once

#include <cstdint>
#include <random>

namespace arithmetic {

struct Bits {
    std::uint16_t signAndExponent;
    std::uint64_t significand;
};

class OperandDraws {
public:
    explicit OperandDraws(std::uint64_t seed) : random_(seed) {}

    // Any value: every class of the format, most of them finite with hard significands.
    Bits Value();
    // A second operand for a sum: often close in exponent to the first, of either sign, so that
    // sums tie, carry and cancel.
    Bits Addend(const Bits& first);
    // A second operand for a product or quotient whose result lands near the subnormal range or
    // the overflow edge, else any value.
    Bits Factor(const Bits& first, bool forDivision);
    // A square, a neighbour of one, or any value.
    Bits Radicand();
    // A value whose store into a double lies at a double's tie, subnormal or overflow edge.
    Bits NearDoubleEdge();
    // A value near an integer or halfway between two, up to and beyond 2^64.
    Bits NearInteger();
    // A second operand for a comparison: equal, a neighbour, the negation or any value.
    Bits Comparand(const Bits& first);
    // Any 64-bit pattern with the exponent field and the special classes of doubles weighted up.
    std::uint64_t DoubleBits();
    // An integer of any bit length and sign.
    std::int64_t Integer();

    std::uint64_t Next() { return random_(); }
    // Random bits shifted right by 0 to 64 places; all 64 leave nothing (a plain shift by 64 is undefined).
    std::uint64_t NextShiftedRight(int places) { return places >= 64 ? 0 : Next() >> places; }

private:
    bool Chance(double probability) { return std::uniform_real_distribution<double>(0, 1)(random_) < probability; }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    std::uint16_t Sign() { return Chance(0.5) ? 0x8000 : 0; }
    // A significand with its leading bit: random, sparse, a run of ones, or double-like.
    std::uint64_t Significand();
    Bits Special();
    Bits Finite(int biasedLow, int biasedHigh);

    std::mt19937_64 random_;
};

}  // namespace arithmetic

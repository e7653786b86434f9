/*
 * Runs each arithmetic operation on a software and an x87 extended number with the same random
 * operands, and logs every case whose result words differ. An entry of the operation table draws
 * the operands, applies one generic lambda to both number types and returns a case with both
 * results. The parameterised test picks an entry by its index, repeats it and compares.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tests/differential/differential_settings.h"
#include "tests/differential/mismatch_log.h"
#include "operand_draws.h"
#include "calc/soft_extended.h"
#include "calc/x87_extended.h"

namespace arithmetic {
namespace {

using calc::SoftExtended;
using calc::X87Extended;
using differential::MismatchLog;

// Each operation runs this many times the differential case count: 10^6 by default, 10^8 in a soak.
constexpr long long kCasesPerDifferentialCase = 20;

// What one side gave: up to two extended results as sign-and-exponent and significand, or other
// results packed into the same words.
using Result = std::array<std::uint64_t, 4>;

// The operands are kept with a pointer to their formatter, so text is built only for a case that
// is logged.
struct Case {
    std::string (*describe)(const Case&);
    Bits a;
    Bits b;
    Result soft;
    Result x87;
};

// A plain function pointer, so the lambdas in the table must capture nothing and take all
// randomness from the draws passed in.
struct Operation {
    const char* name;
    Case (*run)(OperandDraws&);
};

std::string Hex(std::uint64_t word) {
    // Room for the 16 digits of a 64-bit word and the terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(word));
    return text;
}

std::string Hex(const Bits& bits) { return Hex(bits.signAndExponent) + ":" + Hex(bits.significand); }

std::string Hex(const Result& result) {
    return Hex(result[0]) + ":" + Hex(result[1]) + " " + Hex(result[2]) + ":" + Hex(result[3]);
}

std::string OneOperand(const Case& c) { return Hex(c.a); }
std::string TwoOperands(const Case& c) { return Hex(c.a) + ", " + Hex(c.b); }

SoftExtended Soft(const Bits& bits) { return SoftExtended::FromBits(bits.signAndExponent, bits.significand); }
X87Extended Hard(const Bits& bits) { return X87Extended::FromBits(bits.signAndExponent, bits.significand); }

// The unused words are zero on both sides, so whole results can be compared. Comparing words
// rather than numbers also tells +0 from -0 and one NaN from another.
template <typename Number>
Result Of(Number value) {
    return {value.SignAndExponent(), value.Significand(), 0, 0};
}

template <typename Number>
Result Of(Number first, Number second) {
    return {first.SignAndExponent(), first.Significand(), second.SignAndExponent(), second.Significand()};
}

// The lambda is compiled once for each number type, so both sides run the same expression from the
// same operand words.
template <typename Apply>
Case Binary(const Bits& a, const Bits& b, Apply apply) {
    return {TwoOperands, a, b, Of(apply(Soft(a), Soft(b))), Of(apply(Hard(a), Hard(b)))};
}

// Here the lambda packs its own result, unlike in Binary, since some operations give a double's
// bits, flags or two numbers.
template <typename Apply>
Case Unary(const Bits& a, Apply apply) {
    return {OneOperand, a, {}, apply(Soft(a)), apply(Hard(a))};
}

// The six relations as bits, so that each one is compared.
template <typename Number>
Result Relations(Number a, Number b) {
    // For 1 and 2 the true relations are !=, < and <=, which gives 2 + 4 + 8 = 14. The first
    // term's type makes the whole expression 64-bit unsigned; a plain int would be a narrowing
    // error inside the braces.
    return {std::uint64_t{a == b} | (a != b) << 1 | (a < b) << 2 | (a <= b) << 3 | (a > b) << 4 | (a >= b) << 5, 0, 0,
            0};
}

// An entry's position feeds its seed and its name feeds the test's name, so moving an entry
// changes the operands it draws.
const Operation kOperations[] = {
    {"add",
     [](OperandDraws& d) {
         // The first operand is drawn into a variable because the second is chosen to suit it.
         const Bits a = d.Value();
         return Binary(a, d.Addend(a), [](auto x, auto y) { return x + y; });
     }},
    {"subtract",
     [](OperandDraws& d) {
         const Bits a = d.Value();
         return Binary(a, d.Addend(a), [](auto x, auto y) { return x - y; });
     }},
    {"multiply",
     [](OperandDraws& d) {
         const Bits a = d.Value();
         return Binary(a, d.Factor(a, false), [](auto x, auto y) { return x * y; });
     }},
    {"divide",
     [](OperandDraws& d) {
         const Bits a = d.Value();
         // The flag asks for a divisor: a quotient's exponent is the difference of the operands'
         // exponents, not their sum.
         return Binary(a, d.Factor(a, true), [](auto x, auto y) { return x / y; });
     }},
    {"square root", [](OperandDraws& d) { return Unary(d.Radicand(), [](auto x) { return Of(Sqrt(x)); }); }},
    {"negate and absolute value",
     [](OperandDraws& d) { return Unary(d.Value(), [](auto x) { return Of(-x, Abs(x)); }); }},
    {"round to integer",
     [](OperandDraws& d) { return Unary(d.NearInteger(), [](auto x) { return Of(x.RoundToInteger()); }); }},
    {"store to double",
     [](OperandDraws& d) {
         return Unary(d.NearDoubleEdge(), [](auto x) {
             // Compares the stored bits, since two NaN doubles are never equal with ==.
             return Result{std::bit_cast<std::uint64_t>(x.ToDouble()), 0, 0, 0};
         });
     }},
    {"compare",
     [](OperandDraws& d) {
         const Bits a = d.Value(), b = d.Comparand(a);
         return Case{TwoOperands, a, b, Relations(Soft(a), Soft(b)), Relations(Hard(a), Hard(b))};
     }},
    {"classify",
     [](OperandDraws& d) {
         return Unary(d.Value(), [](auto x) {
             return Result{std::uint64_t{x.IsNaN()} | x.IsInf() << 1 | x.IsZero() << 2 | x.IsNegative() << 3, 0, 0, 0};
         });
     }},
    {"binary exponent and integer value",
     [](OperandDraws& d) {
         return Unary(d.NearInteger(), [](auto x) {
             // Only where both are defined: a finite non-zero value, an integer below 2^64.
             if (x.IsNaN() || x.IsInf() || x.IsZero()) return Result{};
             const auto integer = Abs(x).RoundToInteger();
             // Zero is tested first, because a fraction may round to zero, which has no binary
             // exponent to ask for. Values of 2^64 and above record 0 instead of an integer.
             const bool fits = integer.IsZero() || integer.BinaryExponent() < 64;
             return Result{static_cast<std::uint64_t>(x.BinaryExponent()), fits ? integer.ToUint64() : 0, 0, 0};
         });
     }},
    {"from double",
     [](OperandDraws& d) {
         const std::uint64_t bits = d.DoubleBits();
         const double value = std::bit_cast<double>(bits);
         // The double's pattern fills the significand word of the operand, so that a logged case
         // shows it in hexadecimal after "0:".
         return Case{OneOperand, {0, bits}, {}, Of(SoftExtended(value)), Of(X87Extended(value))};
     }},
    {"from integer",
     [](OperandDraws& d) {
         const std::int64_t value = d.Integer();
         // The same 64 bits are converted as signed and as unsigned, so -1 also tests 2^64 - 1.
         const auto unsignedValue = static_cast<std::uint64_t>(value);
         return Case{OneOperand,
                     {0, unsignedValue},
                     {},
                     Of(SoftExtended(value), SoftExtended(unsignedValue)),
                     Of(X87Extended(value), X87Extended(unsignedValue))};
     }},
};

class SoftExtendedAgainstX87 : public testing::TestWithParam<std::size_t> {};

TEST_P(SoftExtendedAgainstX87, GivesTheSameBitsOnEveryDrawnOperand) {
    const Operation& operation = kOperations[GetParam()];
    // The index goes into the seed, so the operations do not all ask for the same one.
    OperandDraws draws(differential::PropertySeed(100 + GetParam()));
    MismatchLog log(std::string("software extended ") + operation.name);
    // The case number is ignored: each case continues one random stream, so a later case depends
    // on the draws before it.
    log.RunCases(differential::Settings().casesPerProperty * kCasesPerDifferentialCase, [&](long long) {
        const Case c = operation.run(draws);
        if (c.soft != c.x87) log.Add(c.describe(c) + ": x87 " + Hex(c.x87) + ", software " + Hex(c.soft));
    });
}

// The range excludes its end, so it covers exactly the table's indices. GoogleTest allows only
// letters, digits and underscores in these names, so "square root" becomes "square_root".
INSTANTIATE_TEST_SUITE_P(EveryOperation, SoftExtendedAgainstX87, testing::Range<std::size_t>(0, std::size(kOperations)),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                             std::string name = kOperations[info.param].name;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace arithmetic

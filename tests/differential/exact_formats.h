// An exact model of the 80-bit extended format and of the double format on MPFR: 64-bit
// significand, the extended exponent range with subnormals, each operation rounded to nearest even.
#pragma once

// <cstdint> first: mpfr.h declares its uintmax_t functions only when it comes after it.
#include <cstdint>
#include <mpfr.h>

#include <optional>
#include <string>

namespace differential {

// MPFR counts exponents for a significand in [0.5, 1): the smallest extended subnormal 2^-16445
// is 0.5·2^-16444, and the largest finite extended value lies just below 2^16384.
inline constexpr mpfr_prec_t kExtendedPrecision = 64;
inline constexpr mpfr_exp_t kExtendedEmin = -16444;
inline constexpr mpfr_exp_t kExtendedEmax = 16384;
inline constexpr mpfr_prec_t kDoublePrecision = 53;
inline constexpr mpfr_exp_t kDoubleEmin = -1073;
inline constexpr mpfr_exp_t kDoubleEmax = 1024;

// Keeps MPFR in the extended exponent range while it lives; every Ext operation needs one.
class ExtendedRange {
public:
    ExtendedRange();
    ~ExtendedRange();
    ExtendedRange(const ExtendedRange&) = delete;
    ExtendedRange& operator=(const ExtendedRange&) = delete;

private:
    mpfr_exp_t savedEmin_;
    mpfr_exp_t savedEmax_;
};

// One value of the extended format.
class Ext {
public:
    Ext();  // +0
    explicit Ext(double value);
    Ext(const Ext& other);
    Ext& operator=(const Ext& other);
    ~Ext();

    mpfr_srcptr get() const { return value_; }
    mpfr_ptr get() { return value_; }

    bool IsZero() const { return mpfr_zero_p(value_) != 0; }
    bool IsInf() const { return mpfr_inf_p(value_) != 0; }
    bool IsNan() const { return mpfr_nan_p(value_) != 0; }
    bool IsNegative() const { return mpfr_signbit(value_) != 0; }
    // The decimal value with 25 significant digits, for messages.
    std::string ToString() const;

private:
    mpfr_t value_;
};

// The operations of the extended format; each result is rounded once, to nearest even,
// into the 64-bit significand and the extended range (a subnormal or zero where it is tiny).
Ext Add(const Ext& a, const Ext& b);
Ext Sub(const Ext& a, const Ext& b);
Ext Mul(const Ext& a, const Ext& b);
Ext Div(const Ext& a, const Ext& b);
Ext Sqrt(const Ext& a);
Ext AddUi(const Ext& a, unsigned long b);
Ext SubUi(const Ext& a, unsigned long b);
Ext MulUi(const Ext& a, unsigned long b);
Ext DivUi(const Ext& a, unsigned long b);
Ext Neg(const Ext& a);
Ext Abs(const Ext& a);
// Rounded to an integer, ties to even.
Ext RoundToInteger(const Ext& a);
// The extended value nearest to a decimal text such as "0.001", or to 10^n.
Ext NearestExtended(const char* decimal);
Ext NearestPowerOfTen(unsigned long n);

// The store into a double: rounded to nearest even into 53 bits and the double range, with
// subnormals; empty when the rounded value exceeds the largest double.
std::optional<Ext> StoreDouble(const Ext& value);

// The memory image of an extended value: sign and biased exponent, then the explicit 64-bit significand.
struct ExtendedBits {
    std::uint16_t signExponent = 0;
    std::uint64_t significand = 0;
    friend bool operator==(const ExtendedBits&, const ExtendedBits&) = default;
};

ExtendedBits BitsOf(const Ext& value);
// The value the x87 reads from a memory image; empty for the encodings it refuses as invalid
// operands (unnormals, pseudo-infinities, pseudo-NaNs). A pseudo-denormal reads as its value.
std::optional<Ext> ValueOfBits(const ExtendedBits& bits);
std::string ToString(const ExtendedBits& bits);

// The bits of a double; the value must be one (as StoreDouble gives).
std::uint64_t DoubleBitsOf(const Ext& value);

}  // namespace differential

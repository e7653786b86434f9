/*
 * Models 80-bit extended and double arithmetic with MPFR, so that results can be compared with the
 * engine's bit for bit. An ExtendedRange object must be alive around the arithmetic, because MPFR
 * keeps its exponent limits as global state; the operations check this and throw otherwise. They
 * go through Rounded, which rounds to nearest even and handles subnormals. StoreDouble narrows a
 * value to double, while BitsOf, ValueOfBits and DoubleBitsOf convert between values and
 * encodings.
 */
#include "exact_formats.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace differential {

namespace {

void RequireExtendedRange() {
    if (mpfr_get_emin() != kExtendedEmin || mpfr_get_emax() != kExtendedEmax) {
        throw std::logic_error("an extended operation ran outside the extended exponent range");
    }
}

// Runs one MPFR operation into a fresh value and emulates the subnormals of the format.
template <typename Operation>
Ext Rounded(Operation operation) {
    RequireExtendedRange();
    Ext result;
    const int ternary = operation(result.get());
    // The ternary value tells which way the first rounding went; with it a result that must lose
    // more bits as a subnormal still ends up as if rounded once.
    mpfr_subnormalize(result.get(), ternary, MPFR_RNDN);
    return result;
}

// |value| · 2^shift as an unsigned integer; the caller knows it is one and fits in 64 bits.
std::uint64_t ScaledInteger(const Ext& value, long shift) {
    Ext scaled;
    mpfr_mul_2si(scaled.get(), value.get(), shift, MPFR_RNDN);
    mpfr_abs(scaled.get(), scaled.get(), MPFR_RNDN);
    // Throws rather than drop bits: a fraction left after scaling means that the value does not
    // fit the format being encoded.
    if (!mpfr_integer_p(scaled.get()) || !mpfr_fits_uintmax_p(scaled.get(), MPFR_RNDN)) {
        throw std::logic_error("value has no exact encoding: " + value.ToString());
    }
    return mpfr_get_uj(scaled.get(), MPFR_RNDN);
}

}  // namespace

// Saves the limits in force and puts them back on destruction, so nested objects work as long as
// they end in reverse order.
ExtendedRange::ExtendedRange() : savedEmin_(mpfr_get_emin()), savedEmax_(mpfr_get_emax()) {
    mpfr_set_emin(kExtendedEmin);
    mpfr_set_emax(kExtendedEmax);
}

ExtendedRange::~ExtendedRange() {
    mpfr_set_emin(savedEmin_);
    mpfr_set_emax(savedEmax_);
}

Ext::Ext() {
    mpfr_init2(value_, kExtendedPrecision);
    // mpfr_init2 leaves a NaN, so a default value is set to +0 explicitly.
    mpfr_set_zero(value_, 1);
}

Ext::Ext(double value) {
    mpfr_init2(value_, kExtendedPrecision);
    mpfr_set_d(value_, value, MPFR_RNDN);
}

Ext::Ext(const Ext& other) {
    mpfr_init2(value_, kExtendedPrecision);
    mpfr_set(value_, other.value_, MPFR_RNDN);
}

Ext& Ext::operator=(const Ext& other) {
    mpfr_set(value_, other.value_, MPFR_RNDN);
    return *this;
}

Ext::~Ext() { mpfr_clear(value_); }

std::string Ext::ToString() const {
    char text[80];
    // A 64-bit significand needs 21 digits to be told from its neighbours; 25 leave a margin and
    // fit the buffer with sign, point and exponent.
    mpfr_snprintf(text, sizeof text, "%.25Rg", value_);
    return text;
}

Ext Add(const Ext& a, const Ext& b) {
    return Rounded([&](mpfr_ptr r) { return mpfr_add(r, a.get(), b.get(), MPFR_RNDN); });
}

Ext Sub(const Ext& a, const Ext& b) {
    return Rounded([&](mpfr_ptr r) { return mpfr_sub(r, a.get(), b.get(), MPFR_RNDN); });
}

Ext Mul(const Ext& a, const Ext& b) {
    return Rounded([&](mpfr_ptr r) { return mpfr_mul(r, a.get(), b.get(), MPFR_RNDN); });
}

Ext Div(const Ext& a, const Ext& b) {
    return Rounded([&](mpfr_ptr r) { return mpfr_div(r, a.get(), b.get(), MPFR_RNDN); });
}

Ext Sqrt(const Ext& a) {
    return Rounded([&](mpfr_ptr r) { return mpfr_sqrt(r, a.get(), MPFR_RNDN); });
}

// The integer enters the operation as it is, so only the result is rounded. The same holds for
// SubUi, MulUi and DivUi.
Ext AddUi(const Ext& a, unsigned long b) {
    return Rounded([&](mpfr_ptr r) { return mpfr_add_ui(r, a.get(), b, MPFR_RNDN); });
}

Ext SubUi(const Ext& a, unsigned long b) {
    return Rounded([&](mpfr_ptr r) { return mpfr_sub_ui(r, a.get(), b, MPFR_RNDN); });
}

Ext MulUi(const Ext& a, unsigned long b) {
    return Rounded([&](mpfr_ptr r) { return mpfr_mul_ui(r, a.get(), b, MPFR_RNDN); });
}

Ext DivUi(const Ext& a, unsigned long b) {
    return Rounded([&](mpfr_ptr r) { return mpfr_div_ui(r, a.get(), b, MPFR_RNDN); });
}

Ext Neg(const Ext& a) {
    return Rounded([&](mpfr_ptr r) { return mpfr_neg(r, a.get(), MPFR_RNDN); });
}

Ext Abs(const Ext& a) {
    return Rounded([&](mpfr_ptr r) { return mpfr_abs(r, a.get(), MPFR_RNDN); });
}

// Ties go to the even integer: 2.5 gives 2 and 3.5 gives 4.
Ext RoundToInteger(const Ext& a) {
    return Rounded([&](mpfr_ptr r) { return mpfr_rint(r, a.get(), MPFR_RNDN); });
}

Ext NearestExtended(const char* decimal) {
    return Rounded([&](mpfr_ptr r) { return mpfr_set_str(r, decimal, 10, MPFR_RNDN); });
}

// Exact up to 10^27, since 5^27 still fits in 64 bits; larger powers are rounded once.
Ext NearestPowerOfTen(unsigned long n) {
    return Rounded([&](mpfr_ptr r) { return mpfr_ui_pow_ui(r, 10, n, MPFR_RNDN); });
}

// Returns nothing when a finite value overflows the double range, as 1e400 does. Infinities and
// NaNs pass through, and 1e-400 becomes zero.
std::optional<Ext> StoreDouble(const Ext& value) {
    RequireExtendedRange();
    // Round into 53 bits while the extended range still holds the operand, then let MPFR finish
    // the rounding into the double range from the ternary value, so nothing is rounded twice.
    mpfr_t stored;
    mpfr_init2(stored, kDoublePrecision);
    int ternary = mpfr_set(stored, value.get(), MPFR_RNDN);
    mpfr_set_emin(kDoubleEmin);
    mpfr_set_emax(kDoubleEmax);
    // Changing the limits does not touch existing values, so this call brings the stored one into
    // the new range, and the next rounds it as a double subnormal.
    ternary = mpfr_check_range(stored, ternary, MPFR_RNDN);
    mpfr_subnormalize(stored, ternary, MPFR_RNDN);
    // The extended limits must return before any further Ext operation, which would otherwise
    // throw.
    mpfr_set_emin(kExtendedEmin);
    mpfr_set_emax(kExtendedEmax);

    std::optional<Ext> result;
    if (!mpfr_inf_p(stored) || value.IsInf()) {
        result.emplace();
        mpfr_set(result->get(), stored, MPFR_RNDN);
    }
    mpfr_clear(stored);
    return result;
}

ExtendedBits BitsOf(const Ext& value) {
    ExtendedBits bits;
    const std::uint16_t sign = value.IsNegative() ? 0x8000 : 0;
    // Every NaN gets this one pattern, without its sign, so two NaNs compare equal as bits.
    if (value.IsNan()) return {0x7FFF, 0xC000000000000000ULL};
    if (value.IsInf()) return {static_cast<std::uint16_t>(sign | 0x7FFF), 0x8000000000000000ULL};
    if (value.IsZero()) return {sign, 0};
    // MPFR keeps its significand in [1/2, 1), hence the 1 taken off. For 1.0 it reports 1, so
    // binaryExponent is 0, the exponent field 0x3FFF and the significand 2^63.
    const long binaryExponent = mpfr_get_exp(value.get()) - 1;  // |value| = f·2^binaryExponent, 1 <= f < 2
    if (binaryExponent >= -16382) {
        bits.signExponent = static_cast<std::uint16_t>(sign | (binaryExponent + 16383));
        bits.significand = ScaledInteger(value, 63 - binaryExponent);
    } else {
        bits.signExponent = sign;
        // Subnormals share the scale 2^-16445, which is 16382 + 63, so the smallest one has
        // significand 1.
        bits.significand = ScaledInteger(value, 16445);
    }
    return bits;
}

std::optional<Ext> ValueOfBits(const ExtendedBits& bits) {
    const bool negative = (bits.signExponent & 0x8000) != 0;
    const long exponent = bits.signExponent & 0x7FFF;
    const bool integerBit = (bits.significand >> 63) != 0;
    // Only a zero exponent field may go without the explicit integer bit; other such patterns have
    // no value here.
    if (exponent != 0 && !integerBit) return std::nullopt;
    Ext value;
    if (exponent == 0x7FFF) {
        // The shift drops the integer bit: an empty fraction means infinity, anything else a NaN.
        if ((bits.significand << 1) == 0) {
            mpfr_set_inf(value.get(), negative ? -1 : 1);
        } else {
            mpfr_set_nan(value.get());
        }
        return value;
    }
    // significand · 2^(e − 16383 − 63), where a denormal's exponent field 0 counts as 1.
    mpfr_set_uj_2exp(value.get(), bits.significand, std::max(exponent, 1L) - 16383 - 63, MPFR_RNDN);
    // Negating after the conversion also gives a zero significand its sign, so -0 survives.
    if (negative) mpfr_neg(value.get(), value.get(), MPFR_RNDN);
    return value;
}

std::string ToString(const ExtendedBits& bits) {
    char text[40];
    std::snprintf(text, sizeof text, "%04x:%016llx", bits.signExponent,
                  static_cast<unsigned long long>(bits.significand));
    return text;
}

// Expects a value that already is a double, such as one from StoreDouble, and throws if bits would
// be lost or the exponent is too large.
std::uint64_t DoubleBitsOf(const Ext& value) {
    const std::uint64_t sign = value.IsNegative() ? 1ULL << 63 : 0;
    if (value.IsNan()) return 0x7FF8000000000000ULL;
    if (value.IsInf()) return sign | 0x7FF0000000000000ULL;
    if (value.IsZero()) return sign;
    const long binaryExponent = mpfr_get_exp(value.get()) - 1;
    if (binaryExponent >= -1022) {
        const std::uint64_t significand = ScaledInteger(value, 52 - binaryExponent);
        if (binaryExponent > 1023 || significand >> 53 != 0) {
            throw std::logic_error("not a double: " + value.ToString());
        }
        // The leading bit is implicit in a double and is masked off: 1.0 has significand 2^52 and
        // encodes as 0x3FF0000000000000.
        return sign | static_cast<std::uint64_t>(binaryExponent + 1023) << 52 | (significand & ((1ULL << 52) - 1));
    }
    // Subnormal doubles are whole multiples of 2^-1074, and their exponent field stays 0.
    return sign | ScaledInteger(value, 1074);
}

}  // namespace differential

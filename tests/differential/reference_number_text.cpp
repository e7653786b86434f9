/*
 * Trims, reads and writes decimal numbers with a decimal mark given by the caller. Reading gathers
 * the digits on both sides of the mark as one integer, keeps the power of ten apart and applies it
 * in a single scaling call at the end. Writing scales the magnitude to an 18-digit integer, rounds
 * that to 15 digits as a string and lays them out by e, where the value is 0.digits · 10^e.
 */
#include "reference_number_text.h"

#include <gmpxx.h>

#include <cstdint>
#include <stdexcept>

#include "reference_power_of_ten.h"

namespace differential {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Rounds down where C++ division truncates toward zero: -19728 / 65536 gives -1, not 0.
long FloorDiv(long a, long b) {
    const long quotient = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? quotient - 1 : quotient;
}

// The sign of |x| − 10^j, exactly.
int CompareWithPowerOfTen(const mpz_class& significand, long binaryExponent, long j) {
    // Negative powers are moved to the other side, which keeps the comparison in integers: 3·2^-2
    // against 10^-1 becomes 30 against 4.
    mpz_class lhs = abs(significand);
    mpz_class rhs = 1;
    if (binaryExponent >= 0) {
        mpz_mul_2exp(lhs.get_mpz_t(), lhs.get_mpz_t(), binaryExponent);
    } else {
        mpz_mul_2exp(rhs.get_mpz_t(), rhs.get_mpz_t(), -binaryExponent);
    }
    mpz_class power;
    mpz_ui_pow_ui(power.get_mpz_t(), 10, j >= 0 ? j : -j);
    if (j >= 0) {
        rhs *= power;
    } else {
        lhs *= power;
    }
    return cmp(lhs, rhs);
}

// The integer D with 10^(D−1) <= |x| < 10^D, for a finite non-zero x.
long DecimalExponent(const Ext& x, long start) {
    mpz_class significand;
    const long binaryExponent = mpfr_get_z_2exp(significand.get_mpz_t(), x.get());
    // The start affects only the number of steps taken; a zero x would keep the second loop going
    // forever.
    long d = start;
    while (CompareWithPowerOfTen(significand, binaryExponent, d) >= 0) ++d;
    while (CompareWithPowerOfTen(significand, binaryExponent, d - 1) < 0) --d;
    return d;
}

// Adds one to a string of decimal digits; false when the carry runs past the first digit.
bool IncrementDigits(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return true;
        }
        *it = '0';
    }
    return false;
}

}  // namespace

std::string ReferenceTrimBlanks(std::string_view text) {
    // Without the cast, bytes from 128 up would be negative where char is signed and count as
    // blanks.
    auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::optional<Ext> ReferenceParseNumber(std::string_view text, std::string_view mark) {
    const ExtendedRange range;
    // MPFR's flags are sticky: one left by earlier work would make the test at the end refuse a
    // good number.
    mpfr_clear_flags();
    std::size_t i = 0;
    auto at = [&](std::size_t k) { return k < text.size() ? text[k] : '\0'; };

    while (at(i) == ' ') ++i;
    bool negative = false;
    if (at(i) == '+' || at(i) == '-') {
        negative = at(i) == '-';
        ++i;
    }
    const std::size_t numberStart = i;
    Ext a;
    long long n = 0;
    while (i < text.size() && IsDigit(text[i])) {
        a = MulUi(a, 10);
        a = AddUi(a, static_cast<unsigned long>(text[i] - '0'));
        ++i;
    }
    if (!mark.empty() && text.substr(i).starts_with(mark)) {
        i += mark.size();
        long long fractionDigits = 0;
        while (i < text.size() && IsDigit(text[i])) {
            a = MulUi(a, 10);
            a = AddUi(a, static_cast<unsigned long>(text[i] - '0'));
            ++i;
            ++fractionDigits;
        }
        n = -fractionDigits;
    }
    // A lone mark passes as zero because it moved i; a lone sign, or an exponent with no digits
    // before it, is refused.
    if (i == numberStart) return std::nullopt;

    if (at(i) == 'E' || at(i) == 'e') {
        ++i;
        bool exponentNegative = false;
        if (at(i) == '+' || at(i) == '-') {
            exponentNegative = at(i) == '-';
            ++i;
        }
        long long v = 0;
        while (i < text.size() && IsDigit(text[i])) {
            v = 10 * v + (text[i] - '0');
            ++i;
            // Stopping here bounds v by 4999, within reach of the scaling table. In 1e5000 the
            // break leaves the last 0 unread, which fails the end check; 1e4999 is read whole and
            // fails by overflow.
            if (v >= 500) break;
        }
        n += exponentNegative ? -v : v;
    }
    while (at(i) == ' ') ++i;
    if (i != text.size()) return std::nullopt;

    a = ReferenceScaleByPowerOfTen(a, n);
    if (negative) a = Neg(a);
    if (mpfr_overflow_p() || mpfr_nanflag_p()) return std::nullopt;
    return a;
}

std::string ReferenceFormatNumber(const Ext& value, std::string_view mark) {
    const ExtendedRange range;
    if (value.IsNan()) return "NAN";
    if (value.IsInf()) return value.IsNegative() ? "-INF" : "INF";
    if (value.IsZero()) return "0";

    const Ext magnitude = Abs(value);
    const long binaryExponent = mpfr_get_exp(magnitude.get()) - 1;
    // 19728/65536 lies just below lg 2, so for a negative binary exponent the guess can come out
    // too high; the exact exponent caps it.
    long e = FloorDiv(binaryExponent * 19728, 65536) + 1;
    const long d = DecimalExponent(magnitude, e);
    if (e > d) e = d;

    Ext s = RoundToInteger(ReferenceScaleByPowerOfTen(magnitude, 18 - e));
    constexpr unsigned long kTen18 = 1'000'000'000'000'000'000UL;
    // A guess one too low shows up here: 100 arrives with e = 2 and s = 10^18, and leaves with s =
    // 10^17 and e = 3.
    if (mpfr_cmp_ui(s.get(), kTen18) >= 0) {
        s = DivUi(s, 10);
        s = RoundToInteger(s);
        ++e;
    }
    const std::uintmax_t integer = mpfr_get_uj(s.get(), MPFR_RNDN);
    if (integer < kTen18 / 10 || integer >= kTen18) {
        throw std::logic_error("S has not 18 digits for " + value.ToString());
    }
    const std::string eighteen = std::to_string(integer);

    std::string digits = eighteen.substr(0, 15);
    // The sixteenth digit alone decides, 5 going up. 999999999999999875 carries through all
    // fifteen nines and becomes the digit 1 with e one higher.
    if (eighteen[15] >= '5' && !IncrementDigits(digits)) {
        digits.resize(1);  // all zeros now: the carry leaves the single digit 1
        digits[0] = '1';
        ++e;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    const long count = static_cast<long>(digits.size());

    std::string text = value.IsNegative() ? "-" : "";
    // Plain notation covers e from -3 to 15: 0.0001 has e = -3 and is written out, 0.00001 has e =
    // -4 and becomes 1E-5.
    if (e > 15 || e < -3) {
        text += digits[0];
        if (count > 1) {
            text += mark;
            text += digits.substr(1);
        }
        text += 'E';
        if (e - 1 < 0) text += '-';
        text += std::to_string(e - 1 < 0 ? 1 - e : e - 1);
    } else if (e >= 1) {
        if (count <= e) {
            text += digits + std::string(e - count, '0');
        } else {
            text += digits.substr(0, e) + std::string(mark) + digits.substr(e);
        }
    } else {
        text += "0";
        text += mark;
        text += std::string(-e, '0') + digits;
    }
    return text;
}

}  // namespace differential

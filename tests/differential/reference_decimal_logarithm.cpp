/*
 * Computes lg x by moving x near 1, summing the inverse hyperbolic tangent series for ln m and
 * recombining as e·lg 2 + ln m·lg e. The stepwise function rounds after each operation, so the
 * order of its calls is part of the result; the other one asks MPFR for a single rounding.
 */
#include "reference_decimal_logarithm.h"

#include <array>

#include "reference_checked_arithmetic.h"

namespace differential {

namespace {

constexpr mpfr_prec_t kWorkingPrecision = 256;

// lg 2 and lg e, each correctly rounded by MPFR.
Ext Lg2() {
    Ext two(2.0);
    Ext result;
    mpfr_log10(result.get(), two.get(), MPFR_RNDN);
    return result;
}

Ext LgE() {
    mpfr_t ln10;
    mpfr_init2(ln10, kWorkingPrecision);
    mpfr_log_ui(ln10, 10, MPFR_RNDN);
    mpfr_ui_div(ln10, 1, ln10, MPFR_RNDN);
    Ext result;
    mpfr_set(result.get(), ln10, MPFR_RNDN);
    mpfr_clear(ln10);
    return result;
}

constexpr int kSeriesTerms = 13;

}  // namespace

Ext ReferenceDecimalLogarithm(const Ext& x) {
    if (x.IsZero()) throw FaultRaised{Fault::ZeroDivide};
    if (x.IsNegative() || x.IsNan()) throw FaultRaised{Fault::InvalidOp};
    if (x.IsInf()) return x;
    static const Ext lg2 = Lg2();
    static const Ext lgE = LgE();

    // x = m·2^e with m in [1, 2), exactly; MPFR's exponent is that of a significand in [0.5, 1).
    long e = mpfr_get_exp(x.get()) - 1;
    Ext m;
    mpfr_mul_2si(m.get(), x.get(), -e, MPFR_RNDN);
    // Halving m above √2 keeps it between about 0.707 and 1.414, so |s| stays below 0.172; x = 1.5
    // goes on as m = 0.75 with e = 1.
    if (mpfr_cmp(m.get(), Sqrt(Ext(2.0)).get()) > 0) {
        m = DivUi(m, 2);
        ++e;
    }

    const Ext s = Div(SubUi(m, 1), AddUi(m, 1));
    const Ext s2 = Mul(s, s);
    // Horner form from the 1/25 term down; at that bound on s the first term left out, s^26/27, is
    // at most about 5·10^-22.
    Ext series = DivUi(Ext(1.0), 2 * (kSeriesTerms - 1) + 1);
    for (int k = kSeriesTerms - 2; k >= 0; --k) series = Add(Mul(series, s2), DivUi(Ext(1.0), 2 * k + 1));
    const Ext ln = Mul(Add(s, s), series);
    return Add(Mul(Ext(static_cast<double>(e)), lg2), Mul(ln, lgE));
}

Ext ExactDecimalLogarithm(const Ext& x) {
    Ext result;
    mpfr_log10(result.get(), x.get(), MPFR_RNDN);
    return result;
}

}  // namespace differential

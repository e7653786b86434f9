#include "checked_arithmetic.h"

#include <cmath>

#include "exceptions.h"
#include "floating_point_env.h"

namespace calc {

namespace {
// A fault leaves nothing pending in the processor before the exception is made.
template <typename Fault>
[[noreturn]] void Raise() {
    ResetFloatingPoint();
    throw Fault();
}
}  // namespace

Extended Divide(Extended a, Extended b) {
    if (b.IsZero()) {
        if (a.IsZero()) Raise<EInvalidOp>();
        Raise<EZeroDivide>();
    }
    return a / b;
}

Extended SquareRoot(Extended x) {
    if (x < 0) Raise<EInvalidOp>();
    return Sqrt(x);
}

double StoreDouble(Extended x) {
    const double stored = x.ToDouble();
    if (std::isinf(stored) && !x.IsInf()) Raise<EOverflow>();
    return stored;
}

}  // namespace calc

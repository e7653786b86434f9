/*
 * Turns NaN, infinity and impossible operands into a thrown fault at the operation that meets
 * them, so they never travel on as values.
 */
#include "reference_checked_arithmetic.h"

#include <optional>

namespace differential {

const char* MessageOf(Fault fault) {
    switch (fault) {
    case Fault::ZeroDivide: return "Floating point division by zero";
    case Fault::InvalidOp: return "Invalid floating point operation";
    case Fault::Overflow: return "Floating point overflow";
    default: return "";
    }
}

Ext Checked(Ext value) {
    if (value.IsNan()) throw FaultRaised{Fault::InvalidOp};
    if (value.IsInf()) throw FaultRaised{Fault::Overflow};
    return value;
}

Ext Divide(const Ext& a, const Ext& b) {
    // Tested before Div, because an infinite quotient would be reported as overflow: 1/0 is a zero
    // divide, 0/0 an invalid operation.
    if (b.IsZero()) throw FaultRaised{a.IsZero() ? Fault::InvalidOp : Fault::ZeroDivide};
    return Checked(Div(a, b));
}

Ext SquareRoot(const Ext& a) {
    // Negative zero is let through.
    if (!a.IsZero() && a.IsNegative()) throw FaultRaised{Fault::InvalidOp};
    return Checked(Sqrt(a));
}

Ext Store(const Ext& value) {
    std::optional<Ext> stored = StoreDouble(value);
    if (!stored) throw FaultRaised{Fault::Overflow};
    return *stored;
}

}  // namespace differential

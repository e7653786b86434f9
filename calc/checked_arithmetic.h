// The operations of a calculation that can fault, tested explicitly before the fact.
// The processor's floating-point traps stay masked for the whole process, so the faults
// are found here and raised as EZeroDivide, EInvalidOp and EOverflow.
#pragma once

#include "extended.h"

namespace calc {

// a ÷ b; EZeroDivide for a non-zero a over zero, EInvalidOp for 0 ÷ 0.
Extended Divide(Extended a, Extended b);

// √x; EInvalidOp below zero. √−0 is −0.
Extended SquareRoot(Extended x);

// x rounded to the nearest double, ties to even; EOverflow when that exceeds the double range.
double StoreDouble(Extended x);

}  // namespace calc

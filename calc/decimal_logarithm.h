// The decimal logarithm on the extended format's own operations (add, subtract, multiply, divide,
// square root), so that the software arithmetic, the x87 unit and WebAssembly give the same bits.
#pragma once

#include "extended.h"

namespace calc {

// lg x, within a few units in the last place of the extended format: EZeroDivide at zero,
// EInvalidOp below zero and for a NaN; +∞ stays +∞.
Extended DecimalLogarithm(Extended x);

}  // namespace calc

// The engine's decimal logarithm on the exact model, step by step: the same reduction, series and
// constants, each operation rounded into the extended format.
#pragma once

#include "exact_formats.h"

namespace differential {

// lg x as the engine computes it; throws FaultRaised at zero (EZeroDivide) and below (EInvalidOp).
Ext ReferenceDecimalLogarithm(const Ext& x);

// lg x correctly rounded into the extended format, to measure the engine's error against.
Ext ExactDecimalLogarithm(const Ext& x);

}  // namespace differential

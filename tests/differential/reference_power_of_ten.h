// The reference ScaleByPowerOfTen: x·10^k by the three-group table of nearest extended powers.
#pragma once

#include "exact_formats.h"

namespace differential {

// Each product or quotient is rounded on its own; k <= -5120 gives a zero of x's sign.
Ext ReferenceScaleByPowerOfTen(const Ext& x, long long k);

}  // namespace differential

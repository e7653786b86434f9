// x·10^k in at most three rounded extended operations, from a three-group table of powers.
#pragma once

#include "extended.h"

namespace calc {

// Any k: for k <= -5120 the result is a zero of x's sign; for k >= 5120, steps of 10^4608 come
// before the table's (at most three more products: a nonzero finite x has overflowed by then).
Extended ScaleByPowerOfTen(Extended x, int k);

// 10^k for 0 <= k < 32, the nearest extended value: the factor or divisor ScaleByPowerOfTen takes
// for such a k.
const Extended& SmallPowerOfTen(unsigned k);

}  // namespace calc

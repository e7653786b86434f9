// x·10^k in at most three rounded extended operations, from a three-group table of powers.
#pragma once

#include "extended.h"

namespace calc {

// Valid for |k| <= 5119; for k <= -5120 the result is a zero of x's sign.
Extended ScaleByPowerOfTen(Extended x, int k);

}  // namespace calc

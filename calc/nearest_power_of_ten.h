// The extended value nearest to a power of ten, found from the exact integer.
#pragma once

#include "extended.h"

namespace calc {

// 10^n rounded once to the extended format, ties to even; exact for n <= 27. For n <= 4932.
Extended NearestPowerOfTen(unsigned n);

}  // namespace calc

// The 80-bit extended numbers every calculation works in, as one value type.
#pragma once

#include "x87_extended.h"

#if !PARVEK_HAS_X87_EXTENDED
#error "this target's long double is not the 80-bit extended format"
#endif

namespace calc {

using Extended = X87Extended;

}  // namespace calc

// The 80-bit extended numbers every calculation works in, as one value type: the software
// implementation, or the x87 unit when the build selects it (PARVEK_X87_EXTENDED).
#pragma once

#include "soft_extended.h"
#include "x87_extended.h"

namespace calc {

#if PARVEK_X87_EXTENDED
#if !PARVEK_HAS_X87_EXTENDED
#error "PARVEK_X87_EXTENDED needs the x87 unit's 80-bit long double"
#endif
using Extended = X87Extended;
#else
using Extended = SoftExtended;
#endif

}  // namespace calc

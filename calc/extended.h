// The 80-bit extended numbers every calculation works in, as one value type: the x87 unit where the
// compiler's long double is that format, the software implementation elsewhere or when configured.
#pragma once

#include "soft_extended.h"
#include "x87_extended.h"

namespace calc {

#if PARVEK_HAS_X87_EXTENDED && !PARVEK_SOFTWARE_EXTENDED
using Extended = X87Extended;
#else
using Extended = SoftExtended;
#endif

}  // namespace calc

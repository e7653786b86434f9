// The 80-bit pattern of an engine value, to compare with the reference bit for bit.
#pragma once

#include "exact_formats.h"
#include "calc/extended.h"

namespace differential {

inline ExtendedBits BitsOf(const calc::Extended& value) { return {value.SignAndExponent(), value.Significand()}; }

}  // namespace differential

// The 80-bit extended format every calculation works in: long double on x86-64 with GCC or Clang.
#pragma once

#include <cfloat>

static_assert(LDBL_MANT_DIG == 64,
              "Parvek_04 needs long double to be the 80-bit extended format with a 64-bit significand "
              "(x86-64 with GCC or Clang); this target's long double is something else.");

namespace calc {

using Extended = long double;

}  // namespace calc

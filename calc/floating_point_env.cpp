#include "floating_point_env.h"

#include <cfenv>

namespace calc {

void ResetFloatingPoint() noexcept { std::fesetenv(FE_DFL_ENV); }

void ClearFloatingPointFlags() noexcept { std::feclearexcept(FE_ALL_EXCEPT); }

}  // namespace calc

/*
 * Restores the calling thread's floating-point state through <cfenv>.
 */
#include "floating_point_env.h"

#include <cfenv>

namespace calc {

// Pending flags are discarded, not raised; fesetenv's status is ignored.
void ResetFloatingPoint() noexcept { std::fesetenv(FE_DFL_ENV); }

}  // namespace calc

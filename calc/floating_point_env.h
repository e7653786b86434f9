// The floating-point state the program keeps: every exception masked, no flag left pending.
#pragma once

namespace calc {

// Back to the default environment: all exceptions masked, 64-bit significand, round to nearest,
// no flag pending.
void ResetFloatingPoint() noexcept;

}  // namespace calc

#include "floating_point_env.h"

#include <cfenv>

namespace calc {

void ResetFloatingPoint() noexcept { std::fesetenv(FE_DFL_ENV); }

void ClearFloatingPointFlags() noexcept {
#if defined(__x86_64__)
    // glibc's feclearexcept rewrites the whole x87 environment; clearing the two status registers
    // directly costs a fraction of that and runs after every conversion.
    unsigned short x87Status;
    __asm__ volatile("fnstsw %0" : "=am"(x87Status));
    constexpr unsigned short kX87Flags = 0x3F;
    if (x87Status & kX87Flags) __asm__ volatile("fnclex");
    unsigned int mxcsr;
    __asm__ volatile("stmxcsr %0" : "=m"(mxcsr));
    constexpr unsigned int kSseFlags = 0x3F;
    if (mxcsr & kSseFlags) {
        mxcsr &= ~kSseFlags;
        __asm__ volatile("ldmxcsr %0" : : "m"(mxcsr));
    }
#else
    std::feclearexcept(FE_ALL_EXCEPT);
#endif
}

}  // namespace calc

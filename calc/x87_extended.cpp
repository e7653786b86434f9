#include "x87_extended.h"

#if PARVEK_HAS_X87_EXTENDED

namespace calc {

void X87Extended::ClearProcessorFlags() noexcept {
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
}

}  // namespace calc

#endif

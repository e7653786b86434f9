/*
 * Turns a broken rule, a raised floating-point flag included, into a stderr line and an abort.
 */
#include "fuzz_check.h"

#include <cfenv>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

void Fail(const std::string& what) {
    std::fprintf(stderr, "\n*** broken invariant: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

void RequireNoPendingFlags(const char* after) {
    // Flags are read, not cleared: callers clear them before the checked call, or older ones
    // count.
    const int pending = std::fetestexcept(FE_ALL_EXCEPT);
    if (pending != 0) Fail(std::string(after) + " left floating-point flags raised: " + std::to_string(pending));
}

}  // namespace fuzz

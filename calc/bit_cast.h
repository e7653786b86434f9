// The bits of one trivially copyable value read as another type: std::bit_cast where the standard
// library has it, the compiler's own built-in, which std::bit_cast wraps, where it does not.
#pragma once

#include <bit>

namespace calc {

template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "a bit cast keeps every bit");
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

}  // namespace calc

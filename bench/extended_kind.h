// Which extended arithmetic this benchmark build runs on, for the labels of its results.
#pragma once

#include <type_traits>

#include "calc/extended.h"

namespace bench {

constexpr const char* ExtendedKind() { return std::is_same_v<calc::Extended, calc::SoftExtended> ? "software" : "x87"; }

}  // namespace bench

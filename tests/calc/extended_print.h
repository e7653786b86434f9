// Lets test failures show an extended value as its 80-bit pattern and its nearest double.
#pragma once

#include <cstdio>
#include <ostream>

#include "calc/extended.h"

namespace calc {

inline void PrintTo(const Extended& value, std::ostream* os) {
    char text[64];
    std::snprintf(text, sizeof text, "%04x:%016llx (about %.17g)", value.SignAndExponent(),
                  static_cast<unsigned long long>(value.Significand()), value.ToDouble());
    *os << text;
}

}  // namespace calc

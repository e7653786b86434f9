// Sets the process-wide decimal mark for one test and puts "." back when the test ends.
#pragma once

#include <string_view>

#include "calc/decimal_mark.h"

namespace calc_test {

class ScopedDecimalMark {
public:
    explicit ScopedDecimalMark(std::string_view separator) { calc::LoadDecimalMark(separator); }
    ~ScopedDecimalMark() { calc::LoadDecimalMark("."); }
    ScopedDecimalMark(const ScopedDecimalMark&) = delete;
    ScopedDecimalMark& operator=(const ScopedDecimalMark&) = delete;
};

}  // namespace calc_test

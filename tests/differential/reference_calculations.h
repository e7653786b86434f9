// The reference calculation procedure and the four calculations on the exact model: the same
// order of operations and stores, each fault raised at the operation that causes it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "window_events.h"

namespace differential {

enum class Calculation { VasByAddedMass, Rx, QFactors, VasByBoxVolume };

// The texts of Edit1 .. Edit12, at indices 0 .. 11.
using FieldTexts = std::array<std::string, 12>;

CalculationRun ReferenceCalculate(Calculation calculation, const FieldTexts& texts, std::string_view mark);

}  // namespace differential

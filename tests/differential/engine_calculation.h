// The engine's calculation run on the recording window, so that the run can be set beside the
// reference's.
#pragma once

#include <string>
#include <string_view>

#include "calc/exceptions.h"

#include "reference_calculations.h"
#include "window_events.h"

namespace differential {

struct EngineRun {
    CalculationRun run;
    int pendingFlags;  // floating-point exception flags the calculation left raised
};

// The fault an exception of the engine stands for, and its message as the reference writes it.
void RecordFault(const calc::Exception& exception, Fault& fault, std::string& message);

// Runs the engine's calculation with the given mark, catching what leaves it as the UI would.
EngineRun EngineCalculate(Calculation calculation, const FieldTexts& texts, std::string_view mark);

}  // namespace differential

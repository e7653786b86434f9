// The engine's datasheet on a recording sink, so that its run can be set beside the reference's.
#pragma once

#include <string_view>

#include "reference_datasheet.h"

namespace differential {

struct EngineDatasheetRun {
    DatasheetRun run;
    int pendingFlags;  // floating-point exception flags the calculation left raised
};

// Runs the engine's datasheet with the given mark, catching what leaves it as a caller would.
EngineDatasheetRun EngineDatasheet(const DatasheetTexts& texts, std::string_view mark);

}  // namespace differential

// parvek-calc batch: one calculation per row of a tab-separated table.
#pragma once

#include <istream>
#include <ostream>

#include "calculation_command.h"

namespace cli {

// Reads the table from `in` (its first line names the columns; the columns named by the command's
// input keys are its values) and writes each row again with the result columns and an "error"
// column appended. Returns 0 when every row completed and 2 otherwise; throws UsageError, before
// writing anything, when the header lacks a value's column or names it twice.
int RunBatch(const CalculationCommand& command, std::istream& in, std::ostream& out);

}  // namespace cli

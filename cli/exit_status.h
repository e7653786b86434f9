// parvek-calc's exit statuses, one per way a run can end; scripts depend on them.
#pragma once

#include "outcome/outcome.h"

namespace cli {

constexpr int kExitCompleted = 0;
constexpr int kExitInputError = 2;  // also: a measurement file that gives no reading, a batch in which any row did not complete
constexpr int kExitFault = 3;
constexpr int kExitEmptyValue = 4;
constexpr int kExitUsage = 64;        // EX_USAGE of sysexits.h
constexpr int kExitNoInput = 66;      // EX_NOINPUT: a table or measurement file could not be opened
constexpr int kExitOutputError = 74;  // EX_IOERR: standard output or the plot could not be written, or the table not read

// The status for a run that ended so.
int ExitStatusOf(outcome::Status status);

}  // namespace cli

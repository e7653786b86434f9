// parvek-calc's exit statuses, one per way a calculation can end; scripts depend on them.
#pragma once

#include "outcome/calculation_run.h"
#include "outcome/curve_run.h"

namespace cli {

constexpr int kExitCompleted = 0;
constexpr int kExitInputError = 2;  // also: a batch in which any row did not complete
constexpr int kExitFault = 3;
constexpr int kExitEmptyValue = 4;
constexpr int kExitUsage = 64;        // EX_USAGE of sysexits.h
constexpr int kExitNoInput = 66;      // EX_NOINPUT: a batch's table file could not be opened
constexpr int kExitOutputError = 74;  // EX_IOERR: standard output could not be written, or the table not read

// The status for a run that ended so.
int ExitStatusOf(outcome::RunEnd end);
// The status for a reading of a measurement file that ended so: a file that gives no reading is an
// input error.
int ExitStatusOf(outcome::CurveEnd end);

}  // namespace cli

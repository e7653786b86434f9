// parvek-calc batch: one calculation per row of a tab-separated table.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "outcome/calculation_command.h"
#include "table_input.h"

namespace cli {

struct BatchOptions {
    bool json = false;          // JSON Lines, one object per row, in place of the table
    bool flushEachRow = false;  // each finished row written at once, as on a terminal
};

// What a batch did, for its closing lines on standard error.
struct BatchSummary {
    std::size_t rows = 0;            // lines with cells after the first line
    std::size_t failed = 0;          // rows that did not complete
    std::size_t firstFailedRow = 0;  // its line number in the table, the first line being 1
    std::string firstFailure;        // what its error line says, "Re: Ошибка1.5"
    std::string firstHint;           // the decimal mark hint for it, if any
};

// Reads the table (its first line names the columns; the columns named by the command's input keys
// are its values) and writes each row again with the result columns and an "error" column appended,
// or as one JSON object. Stops at the end of the table, at a read error (in.Error()) or at a failed
// write (out's state). Throws TableError, before writing anything, when the first line lacks a
// value's column or names it twice.
BatchSummary RunBatch(const outcome::CalculationCommand& command, TableInput& in, std::ostream& out,
                      BatchOptions options);

}  // namespace cli

// parvek-calc batch: one calculation per row of a table as spreadsheets save it.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "row_calculation.h"
#include "table_input.h"

namespace cli {

struct BatchOptions {
    bool json = false;          // JSON Lines, one object per row, in place of the table
    bool flushEachRow = false;  // each finished row written at once, as on a terminal
    char separator = 0;         // the cells' separator; 0: found from the first line
};

// What a batch did, for its closing lines on standard error.
struct BatchSummary {
    std::size_t rows = 0;            // rows with cells after the first line
    std::size_t failed = 0;          // rows that did not complete
    std::size_t firstFailedRow = 0;  // the line it starts on in the table, the first line being 1
    std::string firstFailure;        // what its error cell says, "Re: Ошибка1.5"
    std::string firstHint;           // the decimal mark hint for it, if any
};

// Reads the table (its first line names the columns; the columns named by the rows' input keys
// are its values, in any letter case and with blanks around them) and writes each row again, as it
// came, with the result columns and an "error" column appended, or as one JSON object. The table
// keeps its separator, its quoting of names, its line ends and its encoding. Stops at the end of
// the table, at a read error (in.Error()), at bytes that are no UTF-8 (in.MalformedLine()) or at a
// failed write (out's state). Throws TableError, before writing anything, when the first line
// lacks a value's column or names it twice, or when the decimal mark cannot be written in the
// table's encoding.
BatchSummary RunBatch(RowCalculation& rows, TableInput& in, std::ostream& out, BatchOptions options);

}  // namespace cli

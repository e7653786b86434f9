// The cells of a table line as spreadsheets write them: separated by tabs, a cell in double quotes
// read without them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cli {

// Splits the line at its tabs into `cells`. A cell that starts with a double quote and ends with the
// matching one is given unquoted, "" inside standing for one quote, and may hold tabs; any other
// cell, an unclosed quote too, is given as it is. Unquoted texts are kept in `unquoted`: the cells
// are valid while the line and `unquoted` are.
void SplitCells(std::string_view line, std::vector<std::string_view>& cells, std::string& unquoted);

}  // namespace cli

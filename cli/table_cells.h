// The cells of a table's row as spreadsheets write them: separated by one character, a cell in
// double quotes read without them; and a text written as such a cell.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct TableCell {
    std::string_view value;  // the cell's text, without its quotes
    std::size_t begin = 0;   // where the cell stands in the row, quotes included
    std::size_t end = 0;
};

// Splits the row at its separators into `cells`. A cell that starts with a double quote and ends
// with the matching one right before a separator or the row's end is read unquoted, "" inside
// standing for one quote; it may hold separators and line breaks. A cell whose quote is never
// closed runs to the row's end. Any other cell is read as it is. Unquoted texts are kept in
// `unquoted`: the values are valid while the row and `unquoted` are.
void SplitCells(std::string_view row, char separator, std::vector<TableCell>& cells, std::string& unquoted);

// The separator of a table as its first line shows it: a tab where the line holds one outside
// quotes, else ";", else ",", else a tab.
char FindSeparator(std::string_view firstLine);

// Appends the separator and the text as a cell: in double quotes, its quotes doubled, when it holds
// the separator or a quote, or when `quote` asks for it.
void AppendCell(std::string& out, char separator, std::string_view text, bool quote = false);

}  // namespace cli

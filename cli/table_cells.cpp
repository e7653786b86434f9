/*
 * Splits a table row into cells and writes text back as a cell. Each cell keeps its place in the
 * row besides its value, which is a view into the row, or into the shared buffer when its quotes
 * were removed.
 */
#include "table_cells.h"

#include <algorithm>

namespace cli {

void SplitCells(std::string_view row, char separator, std::vector<TableCell>& cells, std::string& unquoted) {
    cells.clear();
    unquoted.clear();
    // An unquoted text is never longer than its row, so the views into it never move.
    unquoted.reserve(row.size());
    std::size_t start = 0;
    for (;;) {
        std::size_t from = start;  // where the separator that ends the cell is looked for
        if (start < row.size() && row[start] == '"') {
            const std::size_t kept = unquoted.size();
            std::size_t i = start + 1;
            for (;;) {
                const std::size_t quote = row.find('"', i);
                if (quote == std::string_view::npos) {
                    // Only this cell's copied text is dropped; cells before it still point into
                    // the buffer. The value then keeps its opening quote.
                    unquoted.resize(kept);
                    cells.push_back({row.substr(start), start, row.size()});
                    return;
                }
                unquoted.append(row, i, quote - i);
                if (quote + 1 < row.size() && row[quote + 1] == '"') {
                    unquoted += '"';
                    i = quote + 2;
                    continue;
                }
                i = quote + 1;
                break;
            }
            // The closing quote counts only here: "a""b";c split at semicolons gives a"b from 0 to
            // 6, then c.
            if (i == row.size() || row[i] == separator) {
                cells.push_back({std::string_view(unquoted).substr(kept), start, i});
                if (i == row.size()) return;
                start = i + 1;
                continue;
            }
            // Text after the closing quote: the cell is read as it stands, up to the next separator.
            unquoted.resize(kept);
            from = i;
        }
        // The last cell has no separator after it, so it ends with the row. A row "a;" gives "a"
        // and an empty cell, and an empty row gives one empty cell.
        const std::size_t end = std::min(row.find(separator, from), row.size());
        cells.push_back({row.substr(start, end - start), start, end});
        if (end == row.size()) return;
        start = end + 1;
    }
}

char FindSeparator(std::string_view firstLine) {
    bool quoted = false, semicolon = false, comma = false;
    for (const char c : firstLine) {
        // A doubled quote flips this twice and so changes nothing.
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\t') return '\t';
        semicolon = semicolon || c == ';';
        comma = comma || c == ',';
    }
    return semicolon ? ';' : comma ? ',' : '\t';
}

// The separator comes first, so this suits a cell that follows another. With ";" the text a"b is
// appended as ;"a""b".
void AppendCell(std::string& out, char separator, std::string_view text, bool quote) {
    out += separator;
    if (!quote && std::none_of(text.begin(), text.end(), [separator](char c) { return c == separator || c == '"'; })) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace cli

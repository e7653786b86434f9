#include "table_cells.h"

namespace cli {

void SplitCells(std::string_view line, std::vector<std::string_view>& cells, std::string& unquoted) {
    cells.clear();
    unquoted.clear();
    // An unquoted text is never longer than its line, so the views into it never move.
    unquoted.reserve(line.size());
    std::size_t start = 0;
    for (;;) {
        if (start < line.size() && line[start] == '"') {
            const std::size_t from = unquoted.size();
            std::size_t i = start + 1;
            bool closed = false;
            for (; i < line.size(); ++i) {
                if (line[i] != '"') {
                    unquoted += line[i];
                } else if (i + 1 < line.size() && line[i + 1] == '"') {
                    unquoted += '"';
                    ++i;
                } else {
                    closed = i + 1 == line.size() || line[i + 1] == '\t';
                    break;
                }
            }
            if (closed) {
                cells.emplace_back(unquoted.data() + from, unquoted.size() - from);
                if (i + 1 == line.size()) return;
                start = i + 2;
                continue;
            }
            unquoted.resize(from);
        }
        const std::size_t tab = line.find('\t', start);
        cells.push_back(line.substr(start, tab - start));
        if (tab == std::string_view::npos) return;
        start = tab + 1;
    }
}

}  // namespace cli

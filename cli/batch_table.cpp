#include "batch_table.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "calculation_run.h"
#include "exit_status.h"
#include "outcome_report.h"
#include "usage_error.h"

namespace cli {

namespace {

constexpr std::size_t kFlushSize = 1 << 16;

// A line of the table without its line end; a CR before the LF belongs to the line end.
struct TableLine {
    std::string_view text;
    std::string_view end;
};

TableLine SplitLineEnd(std::string_view line) {
    if (line.ends_with('\r')) return {line.substr(0, line.size() - 1), "\r\n"};
    return {line, "\n"};
}

void SplitCells(std::string_view text, std::vector<std::string_view>& cells) {
    cells.clear();
    for (std::size_t start = 0;;) {
        const std::size_t tab = text.find('\t', start);
        cells.push_back(text.substr(start, tab - start));
        if (tab == std::string_view::npos) return;
        start = tab + 1;
    }
}

// The column of each of the command's values.
std::vector<std::size_t> ValueColumns(const CalculationCommand& command, const std::vector<std::string_view>& names) {
    std::vector<std::size_t> columns;
    for (const InputKey& input : command.inputs) {
        const auto found = std::ranges::find(names, input.key);
        if (found == names.end())
            throw UsageError("the table's first line has no column " + std::string(input.key));
        if (std::count(found, names.end(), input.key) > 1)
            throw UsageError("the table's first line has more than one column " + std::string(input.key));
        columns.push_back(static_cast<std::size_t>(found - names.begin()));
    }
    return columns;
}

// A cell holds no tab and no line end, so that every output row stays one line with its columns;
// the texts of a row's error come from its cells and from fixed messages.
void AppendCell(std::string& out, std::string_view text) {
    out += '\t';
    for (const char c : text) out += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
}

}  // namespace

int RunBatch(const CalculationCommand& command, std::istream& in, std::ostream& out) {
    std::string line;
    std::vector<std::string_view> cells;
    if (!std::getline(in, line)) throw UsageError("the table has no first line naming its columns");
    const TableLine header = SplitLineEnd(line);
    SplitCells(header.text, cells);
    const std::vector<std::size_t> columns = ValueColumns(command, cells);
    const std::size_t width = cells.size();

    std::string buffer;
    buffer.reserve(2 * kFlushSize);
    buffer += header.text;
    for (const ResultKey& result : command.results) (buffer += '\t') += result.key;
    (buffer += "\terror") += header.end;

    CalculationRun run(command);
    std::vector<std::string_view> values(command.inputs.size());
    std::vector<std::string_view> results(command.results.size());
    bool allCompleted = true;
    while (std::getline(in, line)) {
        const TableLine row = SplitLineEnd(line);
        if (row.text.empty()) {
            buffer += row.end;
            continue;
        }
        SplitCells(row.text, cells);
        buffer += row.text;
        std::ranges::fill(results, std::string_view());
        std::string error;
        if (cells.size() > width) {
            error = "the row has " + std::to_string(cells.size()) + " columns, the first line " + std::to_string(width);
        } else {
            buffer.append(width - cells.size(), '\t');
            for (std::size_t i = 0; i < columns.size(); ++i)
                values[i] = columns[i] < cells.size() ? cells[columns[i]] : std::string_view();
            const RunOutcome& outcome = run.Run(values);
            for (const auto& [result, text] : outcome.written) results[result] = text;
            error = OutcomeText(command, outcome);
        }
        if (!error.empty()) allCompleted = false;
        for (const std::string_view text : results) AppendCell(buffer, text);
        AppendCell(buffer, error);
        buffer += row.end;
        if (buffer.size() >= kFlushSize) {
            out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            buffer.clear();
            // Rows after a failed write could never be written; the caller reports the failed output.
            if (!out) break;
        }
    }
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    return allCompleted ? kExitCompleted : kExitInputError;
}

}  // namespace cli

#include "batch_table.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "outcome/calculation_run.h"
#include "decimal_mark_hint.h"
#include "outcome/json_text.h"
#include "outcome/outcome_report.h"
#include "table_cells.h"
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

// The first line's names as one line of JSON strings, so that blanks and invisible characters show.
std::string ShownNames(const std::vector<std::string>& names) {
    std::string shown;
    for (const std::string& name : names) {
        if (!shown.empty()) shown += ", ";
        outcome::AppendJsonString(shown, name);
    }
    return shown;
}

// The column of each of the command's values.
std::vector<std::size_t> ValueColumns(const outcome::CalculationCommand& command,
                                      const std::vector<std::string>& names) {
    std::vector<std::size_t> columns;
    for (const outcome::InputKey& input : command.inputs) {
        const auto found = std::find(names.begin(), names.end(), input.key);
        const std::string key(input.key);
        if (found == names.end())
            throw TableError("the table's first line has no column " + key + " (it reads " + ShownNames(names) + ")");
        if (std::count(found, names.end(), input.key) > 1)
            throw TableError("the table's first line has more than one column " + key + " (it reads " +
                             ShownNames(names) + ")");
        columns.push_back(static_cast<std::size_t>(found - names.begin()));
    }
    return columns;
}

// A tab, CR or LF in a text becomes a blank, so that it stays one cell of one line.
void AppendOneLine(std::string& out, std::string_view text) {
    for (const char c : text) out += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
}

void AppendCell(std::string& out, std::string_view text) {
    out += '\t';
    AppendOneLine(out, text);
}

// The start of a row's JSON object: its line number and its cells by the first line's names.
void AppendRowJsonStart(std::string& out, std::size_t row, const std::vector<std::string>& names,
                        const std::vector<std::string_view>& cells) {
    out += "{\"row\": ";
    out += std::to_string(row);
    out += ", \"columns\": {";
    for (std::size_t i = 0; i < std::min(names.size(), cells.size()); ++i) {
        if (i > 0) out += ", ";
        outcome::AppendJsonString(out, names[i]);
        out += ": ";
        outcome::AppendJsonString(out, cells[i]);
    }
    out += '}';
}

}  // namespace

BatchSummary RunBatch(const outcome::CalculationCommand& command, TableInput& in, std::ostream& out,
                      BatchOptions options) {
    std::string line, unquoted;
    std::vector<std::string_view> cells;
    if (!in.ReadLine(line)) {
        if (in.Error() != 0) return {};
        throw TableError("the table has no first line naming its columns");
    }
    const TableLine header = SplitLineEnd(line);
    SplitCells(header.text, cells, unquoted);
    const std::vector<std::string> names(cells.begin(), cells.end());
    const std::vector<std::size_t> columns = ValueColumns(command, names);
    const std::size_t width = names.size();

    std::string buffer;
    buffer.reserve(2 * kFlushSize);
    if (!options.json) {
        buffer += header.text;
        for (const outcome::ResultKey& result : command.results) (buffer += '\t') += result.key;
        (buffer += "\terror") += header.end;
    }

    BatchSummary summary;
    outcome::CalculationRun run(command);
    std::vector<std::string_view> values(command.inputs.size());
    std::vector<std::string_view> results(command.results.size());
    for (std::size_t number = 2; in.ReadLine(line); ++number) {
        const TableLine row = SplitLineEnd(line);
        if (row.text.empty()) {
            if (!options.json) buffer += row.end;
            continue;
        }
        ++summary.rows;
        SplitCells(row.text, cells, unquoted);
        std::string failure;
        const outcome::RunOutcome* outcome = nullptr;
        if (cells.size() > width) {
            failure =
                "the row has " + std::to_string(cells.size()) + " columns, the first line " + std::to_string(width);
        } else {
            for (std::size_t i = 0; i < columns.size(); ++i)
                values[i] = columns[i] < cells.size() ? cells[columns[i]] : std::string_view();
            outcome = &run.Run(values);
            failure = outcome::OutcomeFailure(command, *outcome);
        }
        if (!failure.empty() && summary.failed++ == 0) {
            summary.firstFailedRow = number;
            summary.firstFailure = failure;
            if (outcome != nullptr) summary.firstHint = DecimalMarkHint(command, values, *outcome);
        }

        if (options.json) {
            AppendRowJsonStart(buffer, number, names, cells);
            if (outcome != nullptr) {
                outcome::AppendOutcomeJsonMembers(buffer, command, *outcome);
            } else {
                buffer += R"(, "status": "row_error", "results": {}, "row_error": {"message": )";
                outcome::AppendJsonString(buffer, failure);
                buffer += '}';
            }
            buffer += "}\n";
        } else {
            buffer += row.text;
            std::fill(results.begin(), results.end(), std::string_view());
            if (outcome != nullptr) {
                buffer.append(width - cells.size(), '\t');
                for (const auto& [result, text] : outcome->written) results[result] = text;
            }
            for (const std::string_view text : results) AppendCell(buffer, text);
            AppendCell(buffer, outcome != nullptr ? outcome::OutcomeText(command, *outcome) : failure);
            buffer += row.end;
        }
        if (options.flushEachRow || buffer.size() >= kFlushSize) {
            out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
            if (options.flushEachRow) out.flush();
            buffer.clear();
            // Rows after a failed write could never be written; the caller reports the failed output.
            if (!out) break;
        }
    }
    out.write(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    return summary;
}

}  // namespace cli

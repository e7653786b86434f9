#include "batch_table.h"

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "calc/decimal_mark.h"
#include "outcome/json_text.h"
#include "table_cells.h"
#include "table_encoding.h"
#include "usage_error.h"

namespace cli {

namespace {

constexpr std::size_t kFlushSize = 1 << 16;

// The first line's names as one line of JSON strings, so that blanks and invisible characters show.
std::string ShownNames(const std::vector<std::string>& names) {
    std::string shown;
    for (const std::string& name : names) {
        if (!shown.empty()) shown += ", ";
        outcome::AppendJsonString(shown, name);
    }
    return shown;
}

std::string_view SeparatorName(char separator) {
    switch (separator) {
    case '\t': return "tab";
    case ';': return ";";
    case ',': return ",";
    default: return std::string_view(&separator, 1);
    }
}

// Why the first line's names may not have been found: it holds no tab, and its columns were split
// at another separator, or not at all. Empty for a line with a tab.
std::string SeparatorHint(std::string_view firstLine, char separator) {
    if (firstLine.find('\t') != std::string_view::npos) return {};
    const bool semicolon = firstLine.find(';') != std::string_view::npos;
    const bool comma = firstLine.find(',') != std::string_view::npos;
    if (!semicolon && !comma) return {};
    const char other = separator == ';' ? (comma ? ',' : '\t') : separator == ',' ? (semicolon ? ';' : '\t') : ';';
    return "; its columns were taken as separated by \"" + std::string(SeparatorName(separator)) +
           "\": --sep chooses another, such as --sep " + std::string(SeparatorName(other));
}

// A name as the first line writes it: blanks around it and letter case do not count.
bool SameName(std::string_view name, std::string_view key) {
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    while (!name.empty() && blank(name.front())) name.remove_prefix(1);
    while (!name.empty() && blank(name.back())) name.remove_suffix(1);
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(name, key, {}, lower, lower);
}

// The column of each of the command's values; past the first `required` a column may be absent, its
// index then past every row's cells.
std::vector<std::size_t> ValueColumns(std::span<const std::string_view> keys, std::size_t required,
                                      const std::vector<std::string>& names, const std::string& hint) {
    std::vector<std::size_t> columns;
    for (const std::string_view input : keys) {
        const auto same = [&](const std::string& name) { return SameName(name, input); };
        const auto found = std::find_if(names.begin(), names.end(), same);
        const std::string key(input);
        if (found == names.end() && columns.size() >= required) {
            columns.push_back(std::string::npos);
            continue;
        }
        if (found == names.end())
            throw TableError("the table's first line has no column " + key + " (it reads " + ShownNames(names) + ")" +
                             hint);
        if (std::count_if(found, names.end(), same) > 1)
            throw TableError("the table's first line has more than one column " + key + " (it reads " +
                             ShownNames(names) + ")");
        columns.push_back(static_cast<std::size_t>(found - names.begin()));
    }
    return columns;
}

// A tab, CR or LF in a text becomes a blank, so that it stays one cell of one line.
std::string OneLine(std::string_view text) {
    std::string line(text);
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return line;
}

// The start of a row's JSON object: its line number and its cells by the first line's names.
void AppendRowJsonStart(std::string& out, std::size_t row, const std::vector<std::string>& names,
                        const std::vector<TableCell>& cells) {
    out += "{\"row\": ";
    out += std::to_string(row);
    out += ", \"columns\": {";
    for (std::size_t i = 0; i < std::min(names.size(), cells.size()); ++i) {
        if (i > 0) out += ", ";
        outcome::AppendJsonString(out, names[i]);
        out += ": ";
        outcome::AppendJsonString(out, cells[i].value);
    }
    out += '}';
}

// The table's output: UTF-8 text gathered in blocks and written in the table's encoding, after its
// byte-order mark if it has one.
class TableOutput {
public:
    TableOutput(std::ostream& out, TableEncoding encoding) : out_(out), encoding_(encoding) {
        text.reserve(2 * kFlushSize);
    }

    std::string text;  // still to be written

    // Writes what was gathered when it fills a block, or at once when asked; false once a write failed.
    bool Write(bool now) {
        if (!now && text.size() < kFlushSize) return static_cast<bool>(out_);
        encoded_.clear();
        if (first_) encoded_ += ByteOrderMark(encoding_);
        first_ = false;
        const bool utf8 = encoding_ == TableEncoding::Utf8 || encoding_ == TableEncoding::Utf8WithMark;
        if (utf8 && encoded_.empty()) {
            out_.write(text.data(), static_cast<std::streamsize>(text.size()));
        } else {
            AppendEncoded(encoded_, text, encoding_);
            out_.write(encoded_.data(), static_cast<std::streamsize>(encoded_.size()));
        }
        text.clear();
        return static_cast<bool>(out_);
    }

    void Flush() { out_.flush(); }

private:
    std::ostream& out_;
    TableEncoding encoding_;
    std::string encoded_;
    bool first_ = true;
};

constexpr std::string_view kQuoteNotClosed = "a quote in this row is not closed before the end of the table";

}  // namespace

BatchSummary RunBatch(RowCalculation& rows, TableInput& in, std::ostream& out, BatchOptions options) {
    std::string_view firstLine;
    if (!in.PeekFirstLine(firstLine)) {
        if (in.Error() != 0 || in.MalformedLine() != 0) return {};
        throw TableError("the table has no first line naming its columns");
    }
    const char separator = options.separator != 0 ? options.separator : FindSeparator(firstLine);
    const std::string hint = SeparatorHint(firstLine, separator);
    in.SetSeparator(separator);
    const TableEncoding encoding = options.json ? TableEncoding::Utf8 : in.Encoding();
    if (!CanEncode(calc::DecimalMark(), encoding))
        throw TableError("the decimal mark \"" + std::string(calc::DecimalMark()) + "\" cannot be written in " +
                         std::string(CharsetName(encoding)) + ": choose another with --mark");

    TableRow header;
    in.ReadRow(header);
    std::string closed, unquoted;
    std::vector<TableCell> cells;
    const std::string_view headerText = header.quoteOpen ? (closed = std::string(header.text) + '"') : header.text;
    SplitCells(headerText, separator, cells, unquoted);
    std::vector<std::string> names;
    for (const TableCell& cell : cells) names.emplace_back(cell.value);
    const std::vector<std::size_t> columns = ValueColumns(rows.InputKeys(), rows.RequiredInputs(), names, hint);
    const std::size_t width = names.size();
    // A first line whose every name is quoted asks for quoted texts, as "Quote all text cells" does.
    const bool quoteTexts = std::all_of(cells.begin(), cells.end(), [&](const TableCell& cell) {
        return cell.end > cell.begin && headerText[cell.begin] == '"';
    });
    const std::string_view lineEnd = header.end.empty() ? "\n" : header.end;

    TableOutput output(out, encoding);
    std::string& buffer = output.text;
    if (!options.json) {
        buffer += headerText;
        for (const std::string_view result : rows.ResultKeys()) AppendCell(buffer, separator, result, quoteTexts);
        AppendCell(buffer, separator, "error", quoteTexts);
        buffer += lineEnd;
    }

    BatchSummary summary;
    std::vector<std::string_view> values(columns.size());
    for (TableRow row; in.ReadRow(row);) {
        if (row.text.empty() && !row.quoteOpen) {
            if (!options.json) buffer += row.end;
            continue;
        }
        ++summary.rows;
        // A quote left open is closed, so that the row's cells and the cells after them stay apart.
        const std::string_view text = row.quoteOpen ? (closed = std::string(row.text) + '"') : row.text;
        SplitCells(text, separator, cells, unquoted);
        std::string failure;
        bool ran = false;
        if (row.quoteOpen) {
            failure = kQuoteNotClosed;
        } else if (cells.size() > width) {
            failure =
                "the row has " + std::to_string(cells.size()) + " columns, the first line " + std::to_string(width);
        } else {
            for (std::size_t i = 0; i < columns.size(); ++i)
                values[i] = columns[i] < cells.size() ? cells[columns[i]].value : std::string_view();
            rows.Run(values);
            ran = true;
            failure = rows.Failure();
        }
        if (!failure.empty() && summary.failed++ == 0) {
            summary.firstFailedRow = row.line;
            summary.firstFailure = failure;
            if (ran) summary.firstHint = rows.Hint(values);
        }

        if (options.json) {
            AppendRowJsonStart(buffer, row.line, names, cells);
            if (ran) {
                rows.AppendJsonMembers(buffer);
            } else {
                buffer += R"(, "status": "row_error", "results": {}, "row_error": {"message": )";
                outcome::AppendJsonString(buffer, failure);
                buffer += '}';
            }
            buffer += "}\n";
        } else {
            // The row's own cells up to the first line's width, the results, the error, then any
            // cells beyond the width, so that no cell stands under a result's name.
            const std::size_t kept = std::min(cells.size(), width);
            buffer += text.substr(0, cells[kept - 1].end);
            buffer.append(width - kept, separator);
            if (ran) {
                for (const std::string_view result : rows.Results()) AppendCell(buffer, separator, result);
            } else {
                buffer.append(rows.ResultKeys().size(), separator);
            }
            if (failure.empty()) buffer += separator;
            else AppendCell(buffer, separator, OneLine(failure), quoteTexts);
            if (cells.size() > width) (buffer += separator) += text.substr(cells[width].begin);
            buffer += row.end.empty() ? lineEnd : row.end;
        }
        if (!output.Write(options.flushEachRow)) break;
        if (options.flushEachRow) output.Flush();
    }
    output.Write(true);
    return summary;
}

}  // namespace cli

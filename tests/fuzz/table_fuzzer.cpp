// parvek-calc's batch on arbitrary table bytes (any encoding, separator, quotes, line ends): read
// back with the same separator and encoding, the output has every row of the table once, each with
// its own cells first, in place, and the result and error cells after them; a JSON line per row,
// in well-formed UTF-8; and nothing at all for a regular file that is no UTF-8.
// Input: a byte that picks JSON Lines (bit 0), the separator (bits 1-2: found, tab, ";", ",") and
// the code page of a table without byte-order mark (bits 3-4: UTF-8, cp1251, cp1252), then the table.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch_table.h"
#include "outcome/calculation_command.h"
#include "calc/decimal_mark.h"
#include "fuzz_check.h"
#include "cli/table_cells.h"
#include "cli/table_input.h"
#include "cli/usage_error.h"
#include "calc/utf8_character.h"

namespace {

bool WellFormedUtf8(std::string_view text) {
    while (!text.empty()) {
        const calc::Utf8Step step = calc::NextUtf8Character(text);
        if (!step.wellFormed) return false;
        text.remove_prefix(step.length);
    }
    return true;
}

// Bytes in a file of their own, as parvek-calc reads a table; closed with the object.
class MemoryFile {
public:
    explicit MemoryFile(std::string_view bytes) : fd_(memfd_create("table", 0)) {
        fuzz::Require(fd_ >= 0, [] { return std::string("memfd_create failed"); });
        fuzz::Require(write(fd_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
                      [] { return std::string("the table could not be written"); });
    }
    ~MemoryFile() { close(fd_); }
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;

    int Rewound() const {
        lseek(fd_, 0, SEEK_SET);
        return fd_;
    }

private:
    int fd_;
};

// A row's cell values, a quote left open closed as the batch closes it; none for a blank row.
struct ReadRow {
    std::size_t line;
    std::vector<std::string> cells;
};

std::vector<ReadRow> ReadRows(const MemoryFile& file, cli::TableEncoding unmarked, char separator) {
    cli::TableInput in(file.Rewound(), unmarked);
    in.SetSeparator(separator);
    std::vector<ReadRow> rows;
    std::vector<cli::TableCell> cells;
    std::string unquoted;
    for (cli::TableRow row; in.ReadRow(row);) {
        rows.push_back({row.line, {}});
        if (row.text.empty() && !row.quoteOpen) continue;
        const std::string text = std::string(row.text) + (row.quoteOpen ? "\"" : "");
        cli::SplitCells(text, separator, cells, unquoted);
        for (const cli::TableCell& cell : cells) rows.back().cells.emplace_back(cell.value);
    }
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const bool json = (data[0] & 1) != 0;
    constexpr char kSeparators[] = {0, '\t', ';', ','};
    constexpr cli::TableEncoding kCharsets[] = {cli::TableEncoding::Utf8, cli::TableEncoding::Cp1251,
                                                cli::TableEncoding::Cp1252, cli::TableEncoding::Utf8};
    const char given = kSeparators[data[0] >> 1 & 3];
    const cli::TableEncoding charset = kCharsets[data[0] >> 3 & 3];
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    calc::LoadDecimalMark(",");
    const MemoryFile file(bytes);
    const auto quoted = [&] { return "table " + std::string(bytes.size() < 200 ? bytes : bytes.substr(0, 200)); };

    cli::TableInput in(file.Rewound(), charset);
    std::ostringstream out;
    cli::BatchSummary summary;
    try {
        cli::CommandRows rows(*outcome::FindCalculationCommand("rx"));
        summary = cli::RunBatch(rows, in, out, {json, false, given});
    } catch (const cli::TableError&) {
        fuzz::Require(out.str().empty(), [&] { return quoted() + ": a refused table wrote output"; });
        return 0;
    }
    const std::string written = out.str();
    if (in.MalformedLine() != 0 || in.Error() != 0) {
        fuzz::Require(written.empty(), [&] { return quoted() + ": a file that is no UTF-8 wrote output"; });
        return 0;
    }
    fuzz::Require(summary.failed <= summary.rows, [&] { return quoted() + ": more failed rows than rows"; });

    cli::TableInput first(file.Rewound(), charset);
    std::string_view firstLine;
    if (!first.PeekFirstLine(firstLine)) return 0;
    const char separator = given != 0 ? given : cli::FindSeparator(firstLine);
    const std::vector<ReadRow> rows = ReadRows(file, charset, separator);

    if (json) {
        const std::size_t lines = static_cast<std::size_t>(std::count(written.begin(), written.end(), '\n'));
        fuzz::Require(lines == summary.rows, [&] { return quoted() + ": not one JSON line per row"; });
        fuzz::Require(WellFormedUtf8(written), [&] { return quoted() + ": JSON Lines that are no UTF-8"; });
        // JSON writes a control character escaped; the bytes of a UTF-8 sequence are 0x80 and above.
        const auto isControl = [](char c) { return static_cast<unsigned char>(c) < 0x20; };
        for (std::size_t start = 0; start < written.size();) {
            const std::size_t end = written.find('\n', start);
            const std::string_view line(written.data() + start, end - start);
            fuzz::Require(line.starts_with("{\"row\": ") && line.ends_with('}') &&
                              std::none_of(line.begin(), line.end(), isControl),
                          [&] { return quoted() + ": a JSON line that is not one object: " + std::string(line); });
            start = end + 1;
        }
        return 0;
    }

    // The output is in the table's encoding: read back as the table was read.
    const MemoryFile output(written);
    const std::vector<ReadRow> back = ReadRows(output, charset, separator);
    fuzz::Require(back.size() == rows.size(), [&] { return quoted() + ": not every row of the table came out once"; });
    const std::size_t width = rows[0].cells.size(), added = 2;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::vector<std::string>& cells = rows[i].cells;
        const std::vector<std::string>& shown = back[i].cells;
        const auto where = [&] { return quoted() + ": the row of line " + std::to_string(rows[i].line); };
        if (cells.empty()) {
            fuzz::Require(shown.empty(), [&] { return where() + ": a blank row came out with cells"; });
            continue;
        }
        fuzz::Require(shown.size() == std::max(cells.size(), width) + added,
                      [&] { return where() + ": came out with " + std::to_string(shown.size()) + " cells"; });
        const std::size_t kept = std::min(cells.size(), width);
        fuzz::Require(std::equal(cells.begin(), cells.begin() + kept, shown.begin()) &&
                          std::equal(cells.begin() + kept, cells.end(), shown.begin() + width + added),
                      [&] { return where() + ": its cells did not come out in place"; });
    }
    return 0;
}

// parvek-calc's batch on arbitrary table bytes (any encoding, quotes, line ends): the table's every
// line comes out once, a JSON line per row, and the output is well-formed UTF-8 wherever the input
// was UTF-16 or the output is JSON.
// Input: a byte whose lowest bit asks for JSON Lines, then the table.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>

#include "cli/batch_table.h"
#include "outcome/calculation_command.h"
#include "decimal_mark.h"
#include "fuzz_check.h"
#include "cli/table_input.h"
#include "cli/usage_error.h"
#include "utf8_character.h"

namespace {

bool WellFormedUtf8(std::string_view text) {
    while (!text.empty()) {
        const calc::Utf8Step step = calc::NextUtf8Character(text);
        if (!step.wellFormed) return false;
        text.remove_prefix(step.length);
    }
    return true;
}

// The table in a file of its own, as parvek-calc reads one; closed with the object.
class TableFile {
public:
    explicit TableFile(std::string_view bytes) : fd_(memfd_create("table", 0)) {
        fuzz::Require(fd_ >= 0, [] { return std::string("memfd_create failed"); });
        fuzz::Require(write(fd_, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
                      [] { return std::string("the table could not be written"); });
    }
    ~TableFile() { close(fd_); }
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;

    int Rewound() const {
        lseek(fd_, 0, SEEK_SET);
        return fd_;
    }

private:
    int fd_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const bool json = (data[0] & 1) != 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    calc::LoadDecimalMark(",");
    const TableFile file(bytes);

    std::size_t lines = 0;
    cli::TableInput counted(file.Rewound());
    for (std::string line; counted.ReadLine(line);) ++lines;

    cli::TableInput in(file.Rewound());
    std::ostringstream out;
    cli::BatchSummary summary;
    try {
        summary = cli::RunBatch(*outcome::FindCalculationCommand("rx"), in, out, {json, false});
    } catch (const cli::TableError&) {
        fuzz::Require(out.str().empty(), [] { return std::string("a refused table wrote output"); });
        return 0;
    }
    const std::string written = out.str();
    const auto quoted = [&] { return "table " + std::string(bytes.size() < 200 ? bytes : bytes.substr(0, 200)); };
    fuzz::Require(summary.failed <= summary.rows, [&] { return quoted() + ": more failed rows than rows"; });
    const std::size_t outputLines = static_cast<std::size_t>(std::count(written.begin(), written.end(), '\n'));
    if (json) {
        fuzz::Require(outputLines == summary.rows, [&] { return quoted() + ": not one JSON line per row"; });
        fuzz::Require(WellFormedUtf8(written), [&] { return quoted() + ": JSON Lines that are no UTF-8"; });
        for (std::size_t start = 0; start < written.size();) {
            const std::size_t end = written.find('\n', start);
            const std::string_view line(written.data() + start, end - start);
            fuzz::Require(line.starts_with("{\"row\": ") && line.ends_with('}') &&
                              std::none_of(line.begin(), line.end(), [](char c) { return c >= 0 && c < 0x20; }),
                          [&] { return quoted() + ": a JSON line that is not one object: " + std::string(line); });
            start = end + 1;
        }
    } else {
        fuzz::Require(outputLines == lines, [&] { return quoted() + ": not every line of the table came out once"; });
        const bool utf16 = bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF");
        fuzz::Require(!utf16 || WellFormedUtf8(written), [&] { return quoted() + ": UTF-16 came out as no UTF-8"; });
    }
    return 0;
}

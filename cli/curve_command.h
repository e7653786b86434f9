// parvek-calc's measurement files: the curve command, which reads one for the fields and plots it,
// the values written @FILE, which stand for a file's resonance frequency, and a batch of files.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "outcome/calculation_command.h"
#include "outcome/outcome.h"
#include "row_calculation.h"

namespace cli {

struct CurveOptions {
    std::string_view file;
    std::optional<std::string_view> re;   // --re: the text of Re, as typed
    std::optional<std::string_view> svg;  // --svg: where to write the plot
    bool json = false;
};

// Prints the reading of the file and writes its plot; returns the exit status.
int RunCurveCommand(const CurveOptions& options, const ProgramStreams& streams);

// The values of a calculation with each "@FILE" replaced by the text of that file's resonance
// frequency, and the warnings of those readings, each after its file's name; or, where a file gives
// no frequency, the outcome that says why (the value's key as its field).
struct FileValues {
    std::vector<std::string> values;
    std::vector<std::string> warnings;
    std::optional<outcome::Outcome> failure;
};

// Throws UsageError for "@FILE" in the place of a value that is no frequency.
FileValues ResolveFileValues(const outcome::CalculationCommand& command, std::span<const std::string_view> values);

// A batch over a table of measurement files: the columns File (relative to the table's folder) and
// Re, and for each row the curve command's results.
class CurveRows final : public RowCalculation {
public:
    // `folder`: where relative file names start; empty for the working folder.
    explicit CurveRows(std::string folder);

    std::span<const std::string_view> InputKeys() const override;
    std::span<const std::string_view> ResultKeys() const override;

private:
    const outcome::Outcome& RunRow(std::span<const std::string_view> values) override;

    std::string folder_;
    outcome::Outcome run_;
};

}  // namespace cli

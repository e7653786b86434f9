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
#include "outcome/curve_run.h"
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

// The command's values with each "@FILE" replaced by the text of that file's resonance frequency.
// Throws UsageError for "@FILE" in the place of a value that is no frequency (Fs, Fm or Fc), and
// MeasurementFileError for a file that cannot be read or gives no resonance.
std::vector<std::string> ResolveFileValues(const outcome::CalculationCommand& command,
                                           std::span<const std::string_view> values);

// A batch over a table of measurement files: the columns File (relative to the table's folder) and
// Re, and for each row the curve command's results.
class CurveRows final : public RowCalculation {
public:
    // `folder`: where relative file names start; empty for the working folder.
    explicit CurveRows(std::string folder);

    std::span<const std::string_view> InputKeys() const override;
    std::span<const std::string_view> ResultKeys() const override;
    void Run(std::span<const std::string_view> values) override;
    std::span<const std::string_view> Results() const override { return results_; }
    std::string Failure() const override;
    std::string Hint(std::span<const std::string_view>) const override { return {}; }
    void AppendJsonMembers(std::string& out) const override;

private:
    std::string folder_;
    outcome::CurveRunOutcome run_;
    std::vector<std::string_view> results_;
};

}  // namespace cli

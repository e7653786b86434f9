// parvek-calc's ts command: the driver's datasheet from its measurement files and the model fitted to
// its free-air curve, and a batch of drivers, one a row.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "command_line.h"
#include "outcome/outcome.h"
#include "row_calculation.h"

namespace cli {

// Each as given on the command line; none where not given.
struct DriverOptions {
    std::string_view file;
    std::optional<std::string_view> re, d, sd, mass, loaded, vb, boxed, mms;
    std::optional<std::string_view> svg;
    bool json = false;
};

// Throws UsageError for the cone given twice, an added mass or a box without its file (or the
// reverse), and more than one way to the moving mass.
void CheckDriverOptions(const DriverOptions& options);

// Prints the datasheet and writes its plot; returns the exit status.
int RunDriverCommand(const DriverOptions& options, const ProgramStreams& streams);

// A batch over a table of drivers: the column File (relative to the table's folder, as the files in
// Loaded and Boxed) and the columns Re D Sd Mass Loaded Vb Boxed Mms where present; an empty cell is a
// value not given. Of the ways to the mass, Mms, the box and the added mass, the first given whole
// counts, else the first begun, as on the page.
class DriverRows final : public RowCalculation {
public:
    explicit DriverRows(std::string folder);

    std::span<const std::string_view> InputKeys() const override;
    std::size_t RequiredInputs() const override { return 1; }
    std::span<const std::string_view> ResultKeys() const override;

private:
    const outcome::Outcome& RunRow(std::span<const std::string_view> values) override;

    std::string folder_;
    outcome::Outcome run_;
};

}  // namespace cli

// parvek-calc's measurement files: the curve command, which reads one for the fields and plots it,
// and the values written @FILE, which stand for a file's resonance frequency.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "command_line.h"

namespace cli {

struct CurveOptions {
    std::string_view file;
    std::optional<std::string_view> re;   // --re: the text of Re, as typed
    std::optional<std::string_view> svg;  // --svg: where to write the plot
    bool json = false;
};

// Prints the reading of the file and writes its plot; returns the exit status.
int RunCurveCommand(const CurveOptions& options, const ProgramStreams& streams);

// The values with each "@FILE" replaced by the text of that file's resonance frequency. Throws
// MeasurementFileError for a file that cannot be read or gives no resonance.
std::vector<std::string> ResolveFileValues(std::span<const std::string_view> values);

}  // namespace cli

// The end of a run over measurement files: its plot written where --svg asks, then its lines on
// standard error, and the exit status.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "command_line.h"
#include "outcome/outcome.h"

namespace cli {

// Writes the run's plot to `svg` (after the results to standard output for "-"), where one was
// asked for and the run drew one, then `lines`; returns the run's exit status, or kExitOutputError
// with the reason after the lines when the plot could not be written.
int FinishWithPlot(const outcome::Outcome& run, std::optional<std::string_view> svg, const std::string& lines,
                   const ProgramStreams& streams);

}  // namespace cli

/*
 * Ends a run by writing its plot first and its lines second, so that a failed plot's reason can
 * follow those lines. A failure to write the plot file replaces the run's own exit status.
 */
#include "plot_output.h"

#include <ostream>

#include "error_line.h"
#include "exit_status.h"
#include "output_file.h"

namespace cli {

int FinishWithPlot(const outcome::Outcome& run, std::optional<std::string_view> svg, const std::string& lines,
                   const ProgramStreams& streams) {
    if (svg && run.plot) {
        std::string error;
        // Standard output's own failure is what the end of the run reports.
        if (*svg == "-") streams.out << *run.plot << std::flush;
        else error = WriteOutputFile(std::string(*svg), *run.plot);
        if (!error.empty()) {
            streams.err << lines << ErrorLine(error) << std::flush;
            return kExitOutputError;
        }
    }
    streams.err << lines << std::flush;
    return ExitStatusOf(run.status);
}

}  // namespace cli

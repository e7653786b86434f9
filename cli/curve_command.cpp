#include "curve_command.h"

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "calc/decimal_mark.h"
#include "curve/curve_plot.h"
#include "error_line.h"
#include "exit_status.h"
#include "measurement_file.h"
#include "outcome/curve_reading.h"
#include "outcome/curve_run.h"
#include "output_file.h"
#include "usage_error.h"

namespace cli {

namespace {
// Writes the plot to its file, or after the results to standard output for "-", whose failure the
// end of the run reports; an empty string, or why the file was not written.
std::string WritePlot(std::string_view target, const std::string& document, std::ostream& out) {
    if (target != "-") return WriteOutputFile(std::string(target), document);
    out << document << std::flush;
    return {};
}
}  // namespace

int RunCurveCommand(const CurveOptions& options, const ProgramStreams& streams) {
    const std::string bytes = ReadMeasurementFile(std::string(options.file));
    const outcome::CurveRunOutcome run = outcome::RunCurve(bytes, options.re);
    std::string text;
    if (options.json) outcome::AppendCurveJson(text, run);
    else outcome::AppendCurveLines(text, run);
    streams.out << text << std::flush;
    std::string lines;
    if (!run.warning.empty()) lines += ErrorLine(run.warning);
    if (run.end != outcome::CurveEnd::Completed)
        lines += ErrorLine(std::string(options.file) + ": " + outcome::CurveFailure(run));
    if (options.svg && run.reading) {
        const std::string error = WritePlot(
            *options.svg, curve::CurvePlotSvg(run.reading->curve, run.reading->found, calc::DecimalMark()), streams.out);
        if (!error.empty()) {
            streams.err << lines << ErrorLine(error) << std::flush;
            return kExitOutputError;
        }
    }
    streams.err << lines << std::flush;
    return ExitStatusOf(run.end);
}

namespace {
// The values a measurement file can stand for: its resonance is a frequency.
constexpr std::string_view kFrequencyKeys[] = {"Fs", "Fm", "Fc"};

// Refuses a file value in the place of anything but a frequency, before any file is read.
void CheckFileValuePlaces(const outcome::CalculationCommand& command, std::span<const std::string_view> values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string_view key = command.inputs[i].key;
        if (values[i].starts_with('@') && std::ranges::find(kFrequencyKeys, key) == std::end(kFrequencyKeys))
            throw UsageError(std::string(values[i]) +
                             ": a measurement file gives only a frequency (Fs, Fm or Fc), not " + std::string(key));
    }
}
}  // namespace

std::vector<std::string> ResolveFileValues(const outcome::CalculationCommand& command,
                                           std::span<const std::string_view> values) {
    CheckFileValuePlaces(command, values);
    std::vector<std::string> resolved;
    resolved.reserve(values.size());
    for (const std::string_view value : values) {
        if (!value.starts_with('@')) {
            resolved.emplace_back(value);
            continue;
        }
        const std::string path(value.substr(1));
        try {
            resolved.push_back(outcome::ReadResonance(ReadMeasurementFile(path)).fs);
        } catch (const curve::CurveError& error) {
            throw MeasurementFileError(path + ": " + error.what(), kExitInputError);
        }
    }
    return resolved;
}

namespace {
constexpr std::string_view kCurveInputs[] = {"File", "Re"};
constexpr std::string_view kCurveResults[] = {"Fs", "Rmax", "Rx", "F1", "F2", "Qms", "Qes", "Qts", "symmetry"};
}  // namespace

CurveRows::CurveRows(std::string folder) : folder_(std::move(folder)), results_(std::size(kCurveResults)) {}

std::span<const std::string_view> CurveRows::InputKeys() const { return kCurveInputs; }

std::span<const std::string_view> CurveRows::ResultKeys() const { return kCurveResults; }

void CurveRows::Run(std::span<const std::string_view> values) {
    const std::string_view file = values[0];
    std::fill(results_.begin(), results_.end(), std::string_view());
    if (file.empty()) {
        run_ = {};
        run_.end = outcome::CurveEnd::CurveError;
        run_.message = "no file named in the column File";
        return;
    }
    const std::string path =
        file.starts_with('/') || folder_.empty() ? std::string(file) : folder_ + '/' + std::string(file);
    try {
        run_ = outcome::RunCurve(ReadMeasurementFile(path), values[1]);
    } catch (const MeasurementFileError& error) {
        run_ = {};
        run_.end = outcome::CurveEnd::CurveError;
        run_.message = error.what();
        return;
    }
    for (const auto& [key, text] : run_.written) {
        const auto at = std::find(std::begin(kCurveResults), std::end(kCurveResults), key);
        results_[static_cast<std::size_t>(at - std::begin(kCurveResults))] = text;
    }
}

std::string CurveRows::Failure() const { return outcome::CurveFailure(run_); }

void CurveRows::AppendJsonMembers(std::string& out) const { outcome::AppendCurveJsonMembers(out, run_); }

}  // namespace cli

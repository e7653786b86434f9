#include "curve_command.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>

#include "calc/decimal_mark.h"
#include "error_line.h"
#include "exit_status.h"
#include "measurement_file.h"
#include "outcome/curve_reading.h"
#include "outcome/curve_run.h"
#include "plot/curve_plot.h"

namespace cli {

namespace {
// Writes the document whole or reports why not; a plot cut short is removed.
bool WritePlot(const std::string& path, const std::string& document, std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (file && file.write(document.data(), static_cast<std::streamsize>(document.size())) && file.flush()) return true;
    error = path + ": " + std::strerror(errno != 0 ? errno : EIO);
    file.close();
    std::remove(path.c_str());
    return false;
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
        std::string error;
        if (!WritePlot(std::string(*options.svg),
                       plot::CurvePlotSvg(run.reading->curve, run.reading->found, calc::DecimalMark()), error)) {
            streams.err << lines << ErrorLine(error) << std::flush;
            return kExitOutputError;
        }
    }
    streams.err << lines << std::flush;
    return ExitStatusOf(run.end);
}

std::vector<std::string> ResolveFileValues(std::span<const std::string_view> values) {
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

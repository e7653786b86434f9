#include "curve_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <utility>

#include "decimal_mark_hint.h"
#include "error_line.h"
#include "exit_status.h"
#include "measurement_file.h"
#include "outcome/curve_run.h"
#include "outcome/outcome_report.h"
#include "usage_error.h"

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

// The reading of the file's bytes, or the outcome of a file that could not be read.
outcome::Outcome ReadFile(const std::string& path, std::optional<std::string_view> re,
                          std::optional<std::string_view> plotId) {
    try {
        return outcome::RunCurve(ReadMeasurementFile(path), re, plotId);
    } catch (const MeasurementFileError& error) {
        return outcome::FileErrorOutcome(path, error.Reason());
    }
}

// Only a frequency can come from a measurement file.
bool IsFrequency(std::string_view key) { return key == "Fs" || key == "Fm" || key == "Fc"; }
}  // namespace

int RunCurveCommand(const CurveOptions& options, const ProgramStreams& streams) {
    const std::string path(options.file);
    const std::optional<std::string_view> plotId =
        options.svg ? std::optional<std::string_view>("curve-plot") : std::nullopt;
    const outcome::Outcome run = ReadFile(path, options.re, plotId);
    std::string text;
    if (options.json) outcome::AppendOutcomeJson(text, run);
    else outcome::AppendResultLines(text, run);
    streams.out << text << std::flush;
    std::string lines;
    for (const std::string& warning : run.warnings) lines += ErrorLine(warning);
    if (run.status == outcome::Status::FileError) {
        lines += ErrorLine(outcome::FailureText(run));
    } else if (run.status != outcome::Status::Completed) {
        lines += ErrorLine(path + ": " + outcome::FailureText(run));
    }
    if (run.status == outcome::Status::InputError && options.re) {
        if (const std::string hint = DecimalMarkHint(*options.re); !hint.empty()) lines += ErrorLine(hint);
    }
    if (options.svg && run.plot) {
        std::string error;
        if (!WritePlot(std::string(*options.svg), *run.plot, error)) {
            streams.err << lines << ErrorLine(error) << std::flush;
            return kExitOutputError;
        }
    }
    streams.err << lines << std::flush;
    return ExitStatusOf(run.status);
}

FileValues ResolveFileValues(const outcome::CalculationCommand& command, std::span<const std::string_view> values) {
    FileValues resolved;
    resolved.values.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string_view value = values[i];
        if (!value.starts_with('@')) {
            resolved.values.emplace_back(value);
            continue;
        }
        const std::string_view key = command.inputs[i].key;
        if (!IsFrequency(key))
            throw UsageError(std::string(value) + ": a measurement file gives only a frequency (Fs, Fm or Fc), not " +
                             std::string(key));
        const std::string path(value.substr(1));
        outcome::Outcome reading = ReadFile(path, std::nullopt, std::nullopt);
        if (reading.status != outcome::Status::Completed) {
            reading.results.clear();
            reading.error.field = key;
            reading.error.file = path;
            resolved.failure = std::move(reading);
            return resolved;
        }
        resolved.values.push_back(reading.results.front().text);
        for (const std::string& warning : reading.warnings) resolved.warnings.push_back(path + ": " + warning);
    }
    return resolved;
}

namespace {
constexpr std::string_view kCurveInputs[] = {"File", "Re"};
}  // namespace

CurveRows::CurveRows(std::string folder) : folder_(std::move(folder)) {}

std::span<const std::string_view> CurveRows::InputKeys() const { return kCurveInputs; }

std::span<const std::string_view> CurveRows::ResultKeys() const { return outcome::CurveResultKeys(); }

const outcome::Outcome& CurveRows::RunRow(std::span<const std::string_view> values) {
    const std::string_view file = values[0];
    if (file.empty()) {
        run_ = {};
        run_.status = outcome::Status::CurveError;
        run_.error.message = "no file named in the column File";
        return run_;
    }
    const std::string path =
        file.starts_with('/') || folder_.empty() ? std::string(file) : folder_ + '/' + std::string(file);
    run_ = ReadFile(path, values[1], std::nullopt);
    return run_;
}

}  // namespace cli

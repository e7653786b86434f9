/*
 * Reads measurement files for three uses: the curve command, option values written @FILE, and the
 * rows of a batch. All of them go through ReadFile, which turns an unreadable file into an
 * outcome, so the callers branch on a status instead of catching MeasurementFileError. The command
 * prints its results first and gathers the error lines for FinishWithPlot, which also gives the
 * exit status. A batch row leaves its outcome in run_ and hands back a reference to it.
 */
#include "curve_command.h"

#include <algorithm>
#include <iterator>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "decimal_mark_hint.h"
#include "error_line.h"
#include "measurement_file.h"
#include "outcome/curve_run.h"
#include "outcome/outcome_report.h"
#include "plot_output.h"
#include "usage_error.h"

namespace cli {

namespace {
// The reading of the file's bytes, or the outcome of a file that could not be read.
outcome::Outcome ReadFile(const std::string& path, std::optional<std::string_view> re,
                          std::optional<std::string_view> plotId) {
    try {
        return outcome::RunCurve(ReadMeasurementFile(path), re, plotId);
    } catch (const MeasurementFileError& error) {
        return outcome::FileErrorOutcome(path, error.Reason());
    }
}

// The values a measurement file can stand for: its resonance is a frequency.
constexpr std::string_view kFrequencyKeys[] = {"Fs", "Fm", "Fc"};

// Refuses a file value in the place of anything but a frequency, before any file is read.
void CheckFileValuePlaces(const outcome::CalculationCommand& command, std::span<const std::string_view> values) {
    // Values and command inputs are matched by position, so there must be no more values than
    // inputs.
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string_view key = command.inputs[i].key;
        if (values[i].starts_with('@') && std::ranges::find(kFrequencyKeys, key) == std::end(kFrequencyKeys))
            throw UsageError(std::string(values[i]) +
                             ": a measurement file gives only a frequency (Fs, Fm or Fc), not " + std::string(key));
    }
}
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
        // The path goes in front here but not for a FileError, whose outcome was already built
        // with it.
        lines += ErrorLine(path + ": " + outcome::FailureText(run));
    }
    // The hint works on the text as typed, so it is tried only where Re was given.
    if (run.status == outcome::Status::InputError && options.re) {
        if (const std::string hint = DecimalMarkHint(*options.re); !hint.empty()) lines += ErrorLine(hint);
    }
    return FinishWithPlot(run, options.svg, lines, streams);
}

FileValues ResolveFileValues(const outcome::CalculationCommand& command, std::span<const std::string_view> values) {
    // Every place is checked before the loop reads anything, so a misplaced @FILE throws
    // UsageError even if an earlier value names an unreadable file.
    CheckFileValuePlaces(command, values);
    FileValues resolved;
    resolved.values.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string_view value = values[i];
        if (!value.starts_with('@')) {
            resolved.values.emplace_back(value);
            continue;
        }
        const std::string_view key = command.inputs[i].key;
        const std::string path(value.substr(1));
        outcome::Outcome reading = ReadFile(path, std::nullopt, std::nullopt);
        if (reading.status != outcome::Status::Completed) {
            // The first failed reading ends the work: its results are dropped, its error is tied
            // to the input's key and the file, and later values are not read.
            reading.results.clear();
            reading.error.field = key;
            reading.error.file = path;
            resolved.failure = std::move(reading);
            return resolved;
        }
        // Relies on the resonance frequency being the first result of a completed curve run.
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

// The returned reference is to run_, which the next row overwrites.
const outcome::Outcome& CurveRows::RunRow(std::span<const std::string_view> values) {
    const std::string_view file = values[0];
    if (file.empty()) {
        // Starts from an empty outcome, since run_ still holds the previous row's results.
        run_ = {};
        run_.status = outcome::Status::CurveError;
        run_.error.message = "no file named in the column File";
        return run_;
    }
    // With the folder "data", "a.txt" becomes "data/a.txt", while "/tmp/a.txt" stays as it is.
    const std::string path =
        file.starts_with('/') || folder_.empty() ? std::string(file) : folder_ + '/' + std::string(file);
    run_ = ReadFile(path, values[1], std::nullopt);
    return run_;
}

}  // namespace cli

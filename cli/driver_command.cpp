/*
 * Computes a driver's datasheet from a free-air measurement, an optional second measurement and
 * typed values, for a single command or for each row of a batch. Both fill a DriverInputs and pass
 * it to RunOnFiles, which reads the files and builds the request. They differ in how the way to
 * the moving mass is chosen: the command relies on CheckDriverOptions having refused conflicting
 * or half-given options, while a row accepts any mix of cells and picks one way by precedence.
 */
#include "driver_command.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "decimal_mark_hint.h"
#include "error_line.h"
#include "exit_status.h"
#include "measurement_file.h"
#include "outcome/curve_run.h"
#include "outcome/datasheet_run.h"
#include "outcome/outcome_report.h"
#include "plot_output.h"
#include "usage_error.h"

namespace cli {

namespace {

using calc::MovingMassSource;

// What the command reads besides its files' bytes; the files by the names they were given under.
struct DriverInputs {
    std::string freeAir;
    std::string re, d, sd;
    MovingMassSource massSource = MovingMassSource::None;
    std::string massValue;  // Mass, Vb or Mms, as the way to the mass asks
    std::string secondFile;  // Loaded or Boxed
    std::optional<std::string_view> plotId;
};

// The run on the files' bytes, or the outcome of a file that could not be read.
outcome::Outcome RunOnFiles(const DriverInputs& inputs) {
    std::string freeAirBytes, secondBytes;
    // Follows which file is being read, so that the catch below names the one that failed.
    std::string reading = inputs.freeAir;
    try {
        freeAirBytes = ReadMeasurementFile(inputs.freeAir);
        reading = inputs.secondFile;
        // An empty name means no second measurement; opening it would end the run with a file
        // error.
        if (!inputs.secondFile.empty()) secondBytes = ReadMeasurementFile(inputs.secondFile);
    } catch (const MeasurementFileError& error) {
        return outcome::FileErrorOutcome(reading, error.Reason());
    }
    outcome::DatasheetRequest request;
    request.freeAir = {inputs.freeAir, freeAirBytes};
    request.re = inputs.re;
    request.d = inputs.d;
    request.sd = inputs.sd;
    request.massSource = inputs.massSource;
    request.plotId = inputs.plotId;
    const outcome::MeasurementFile second{inputs.secondFile, secondBytes};
    switch (inputs.massSource) {
    case MovingMassSource::AddedMass:
        request.mass = inputs.massValue;
        // A mass without its file leaves loaded unset, as a batch row can; the box case below does
        // the same with boxed.
        if (!inputs.secondFile.empty()) request.loaded = second;
        break;
    case MovingMassSource::BoxVolume:
        request.vb = inputs.massValue;
        if (!inputs.secondFile.empty()) request.boxed = second;
        break;
    case MovingMassSource::Known: request.mms = inputs.massValue; break;
    case MovingMassSource::None: break;
    }
    return outcome::RunDatasheet(request);
}

std::string Given(std::optional<std::string_view> text) { return std::string(text.value_or("")); }

}  // namespace

void CheckDriverOptions(const DriverOptions& options) {
    if (options.d && options.sd) throw UsageError("give the cone by --d or by --sd, not both");
    // Comparing the two has_value results refuses either option without the other; both or neither
    // pass.
    if (options.mass.has_value() != options.loaded.has_value())
        throw UsageError("--mass and --loaded go together: the mass and the file measured with it");
    if (options.vb.has_value() != options.boxed.has_value())
        throw UsageError("--vb and --boxed go together: the box's volume and the file measured in it");
    // Counts the ways given. The pairs were checked above, so mass and vb each stand for their
    // file too: --vb with --mms makes 2 and is refused.
    if (int{options.mass.has_value()} + int{options.vb.has_value()} + int{options.mms.has_value()} > 1)
        throw UsageError("give one way to the moving mass: --mass with --loaded, --vb with --boxed, or --mms");
}

int RunDriverCommand(const DriverOptions& options, const ProgramStreams& streams) {
    DriverInputs inputs;
    inputs.freeAir = options.file;
    inputs.re = Given(options.re);
    inputs.d = Given(options.d);
    inputs.sd = Given(options.sd);
    // loaded and boxed are dereferenced below without a test, so CheckDriverOptions must have
    // accepted these options first.
    if (options.mass) {
        inputs.massSource = MovingMassSource::AddedMass;
        inputs.massValue = *options.mass;
        inputs.secondFile = *options.loaded;
    } else if (options.vb) {
        inputs.massSource = MovingMassSource::BoxVolume;
        inputs.massValue = *options.vb;
        inputs.secondFile = *options.boxed;
    } else if (options.mms) {
        inputs.massSource = MovingMassSource::Known;
        inputs.massValue = *options.mms;
    }
    // Without --svg the plot id stays empty.
    if (options.svg) inputs.plotId = "ts-plot";
    const outcome::Outcome run = RunOnFiles(inputs);

    std::string text;
    if (options.json) outcome::AppendOutcomeJson(text, run);
    else outcome::AppendResultLines(text, run);
    streams.out << text << std::flush;
    std::string lines;
    for (const std::string& warning : run.warnings) lines += ErrorLine(warning);
    if (run.status != outcome::Status::Completed) lines += ErrorLine(outcome::FailureText(run));
    if (run.status == outcome::Status::InputError) {
        // Pairs the field names an outcome's error can carry with the texts typed for them, so
        // that the hint is worked out from the value that was refused and not from another option.
        const std::array<std::pair<std::string_view, std::optional<std::string_view>>, 6> fields{
            {{"Re", options.re}, {"D", options.d}, {"Sd", options.sd}, {"Mass", options.mass}, {"Vb", options.vb},
             {"Mms", options.mms}}};
        for (const auto& [field, given] : fields) {
            if (field != run.error.field || !given) continue;
            if (const std::string hint = DecimalMarkHint(*given); !hint.empty()) lines += ErrorLine(hint);
        }
    }
    return FinishWithPlot(run, options.svg, lines, streams);
}

namespace {
// The order must match the Column enum below, whose enumerators index a row's values. File comes
// first because it is the one required input.
constexpr std::array<std::string_view, 9> kDriverInputs{"File", "Re", "D",     "Sd", "Mass",
                                                        "Loaded", "Vb", "Boxed", "Mms"};
enum Column { kFile, kRe, kD, kSd, kMass, kLoaded, kVb, kBoxed, kMms };
}  // namespace

DriverRows::DriverRows(std::string folder) : folder_(std::move(folder)) {}

std::span<const std::string_view> DriverRows::InputKeys() const { return kDriverInputs; }

std::span<const std::string_view> DriverRows::ResultKeys() const { return outcome::DatasheetResultKeys(); }

const outcome::Outcome& DriverRows::RunRow(std::span<const std::string_view> values) {
    const auto path = [&](std::string_view file) {
        // An empty cell must stay empty: joined to the folder it would become a path such as
        // "data/", and a missing second file would look like a given one.
        if (file.empty()) return std::string();
        return file.starts_with('/') || folder_.empty() ? std::string(file) : folder_ + '/' + std::string(file);
    };
    if (values[kFile].empty()) {
        // Clears what the previous row left in run_, so that this failure carries none of its
        // results.
        run_ = {};
        run_.status = outcome::Status::CurveError;
        run_.error.message = "no file named in the column File";
        return run_;
    }
    DriverInputs inputs;
    inputs.freeAir = path(values[kFile]);
    inputs.re = values[kRe];
    inputs.d = values[kD];
    inputs.sd = values[kSd];
    // As the page's fields: the first way given whole of a known mass, the box and the added mass;
    // where none is whole, the first begun, so that its missing or wrong value is what the row says.
    struct Way {
        MovingMassSource source;
        Column value;
        std::optional<Column> file;
    };
    // The order is the precedence, since both searches below take the first match. Known has no
    // file, so its value alone makes it whole.
    constexpr Way kWays[] = {{MovingMassSource::Known, kMms, std::nullopt},
                             {MovingMassSource::BoxVolume, kVb, kBoxed},
                             {MovingMassSource::AddedMass, kMass, kLoaded}};
    const auto whole = [&](const Way& way) { return !values[way.value].empty() && (!way.file || !values[*way.file].empty()); };
    const auto begun = [&](const Way& way) { return !values[way.value].empty() || (way.file && !values[*way.file].empty()); };
    // For example, with Vb "10", Boxed empty, Mass "5" and Loaded "l.txt", the box is only begun,
    // so the added mass is taken. With Loaded empty as well, no way is whole and the second search
    // settles on the box, the first one begun.
    const Way* way = std::find_if(std::begin(kWays), std::end(kWays), whole);
    if (way == std::end(kWays)) way = std::find_if(std::begin(kWays), std::end(kWays), begun);
    // Where all the mass cells are empty, the source stays None and the run goes on without a
    // mass.
    if (way != std::end(kWays)) {
        inputs.massSource = way->source;
        inputs.massValue = values[way->value];
        if (way->file) inputs.secondFile = path(values[*way->file]);
    }
    run_ = RunOnFiles(inputs);
    return run_;
}

}  // namespace cli

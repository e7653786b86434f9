#include "curve_run.h"

#include <array>

#include "calc/calculation_procedure.h"
#include "calc/decimal_mark.h"
#include "calculation_command.h"
#include "calculation_run.h"
#include "plot/curve_plot.h"
#include "curve/impedance_file.h"
#include "curve_reading.h"

namespace outcome {

namespace {
constexpr std::array<std::string_view, 9> kCurveResultKeys{"Fs",  "Rmax", "Rx",  "F1",      "F2",
                                                           "Qms", "Qes",  "Qts", "symmetry"};

// Runs the command on the values and adds what it wrote; false when it did not complete, with its
// status and error taken over.
bool RunEngine(std::string_view commandName, std::span<const std::string_view> values, Outcome& run) {
    CalculationRun engine(*FindCalculationCommand(commandName));
    const Outcome& ended = engine.Run(values);
    for (const Result& result : ended.results) run.results.push_back(result);
    if (ended.status == Status::Completed) return true;
    run.status = ended.status;
    run.error = ended.error;
    return false;
}

// The results of a reading with the text of Re after its Fs and Rmax, as far as the engine goes.
void RunWithRe(const CurveReading& reading, std::string_view reText, Outcome& run) {
    const std::array<std::string_view, 2> rxValues{reading.rmax, reText};
    if (!RunEngine("rx", rxValues, run)) return;
    run.results.push_back({"F1", *reading.f1});
    run.results.push_back({"F2", *reading.f2});
    const std::array<std::string_view, 5> qValues{reading.rmax, reText, reading.fs, *reading.f1, *reading.f2};
    if (!RunEngine("q", qValues, run)) return;
    run.results.push_back({"symmetry", *reading.symmetry});
    if (reading.asymmetric) run.warnings.push_back(AsymmetryWarning(reading));
}
}  // namespace

std::span<const std::string_view> CurveResultKeys() { return kCurveResultKeys; }

Outcome RunCurve(std::string_view bytes, std::optional<std::string_view> reText, std::optional<std::string_view> plotId) {
    Outcome run;
    std::optional<CurveReading> reading;
    try {
        reading = ReadCurveFile(bytes);
        run.results.push_back({"Fs", reading->fs});
        run.results.push_back({"Rmax", reading->rmax});
        run.warnings = reading->resonanceWarnings;
        if (reText) {
            // An Re that is a number and yet no resistance below Rmax is the reading's error, as the
            // window's drop reports it; any other error in Re is the Rx button's.
            if (const std::optional<double> re = calc::ConvertField(*reText)) AddBandwidth(*reading, *re);
            RunWithRe(*reading, *reText, run);
        }
    } catch (const curve::CurveError& error) {
        run.status = Status::CurveError;
        run.error.message = error.what();
        run.error.line = error.line();
    }
    if (plotId && reading) run.plot = plot::CurvePlotSvg(reading->curve, reading->analysis, calc::DecimalMark(), *plotId);
    return run;
}

std::size_t MeasurementFileLimit() { return curve::kMaxImpedanceFileBytes; }

Outcome FileErrorOutcome(std::string file, std::string reason) {
    Outcome run;
    run.status = Status::FileError;
    run.error.file = std::move(file);
    run.error.message = std::move(reason);
    return run;
}

}  // namespace outcome

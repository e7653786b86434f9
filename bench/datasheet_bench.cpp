// The whole ts run on two measurement files of 10,000 lines, natively: both files read, the free-air
// curve fitted, the datasheet computed and written as parvek-calc writes it, with and without its plot.
#include <benchmark/benchmark.h>

#include <string>

#include "calc/decimal_mark.h"
#include "extended_kind.h"
#include "outcome/datasheet_run.h"
#include "outcome/outcome_report.h"
#include "tests/support/loudspeaker_model.h"

namespace {

namespace model = loudspeaker_model;

// A woofer with a coil of about 0.7 mH at 1 kHz, measured with 0.2 % noise in free air and with 10 g
// on its 20 g cone, 10,000 points each from 5 Hz to 20 kHz.
const model::Driver kDriver{35, 5, 0.5, 6, 0, 0.4e-3, 0.05, 1.5};

std::string TenThousandLines(const model::Driver& driver) {
    const curve::ImpedanceCurve curve = model::ModelCurve(driver, model::LogSpacedGrid(5, 20000, 10000), 0.002);
    return model::WriteCurveFile(curve, model::FileShape::TabRadians);
}

void DriverDatasheetFromTwoFiles(benchmark::State& state) {
    const std::string freeAir = TenThousandLines(kDriver);
    const std::string loaded = TenThousandLines(model::WithAddedMass(kDriver, 20, 10));
    outcome::DatasheetRequest request;
    request.freeAir = {"free.txt", freeAir};
    request.re = "6";
    request.d = "130";
    request.massSource = calc::MovingMassSource::AddedMass;
    request.mass = "10";
    request.loaded = outcome::MeasurementFile{"loaded.txt", loaded};
    if (state.range(0) != 0) request.plotId = "ts-plot";
    calc::LoadDecimalMark(".");
    std::string lines;
    for (auto _ : state) {
        const outcome::Outcome run = outcome::RunDatasheet(request);
        lines.clear();
        outcome::AppendResultLines(lines, run);
        benchmark::DoNotOptimize(lines);
        benchmark::DoNotOptimize(run.plot);
    }
    state.SetLabel(std::string(bench::ExtendedKind()) + (state.range(0) != 0 ? ", with the plot" : ""));
}
BENCHMARK(DriverDatasheetFromTwoFiles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

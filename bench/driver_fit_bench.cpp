// The driver model fitted to a measured curve of 10,000 points, 0.5 Hz apart: the loudspeaker model
// with its semi-inductance and 0.2% noise, with its phase and as |Z| alone, its resonance found.
#include <benchmark/benchmark.h>

#include <cmath>

#include "curve/driver_fit.h"
#include "curve/resonance.h"
#include "tests/support/loudspeaker_model.h"

namespace {

const loudspeaker_model::Driver kDriver{35, 5, 0.5, 6, 0, 0.4e-3, 0.05, 1.5};

curve::ImpedanceCurve TenThousandPoints(bool phase) {
    curve::ImpedanceCurve curve =
        loudspeaker_model::ModelCurve(kDriver, loudspeaker_model::LinearGrid(5, 5000, 10000), 0.002);
    if (!phase) {
        curve.hasPhase = false;
        for (curve::CurvePoint& point : curve.points) point.phase = std::nan("");
    }
    return curve;
}

void DriverFit(benchmark::State& state) {
    const curve::ImpedanceCurve curve = TenThousandPoints(state.range(0) != 0);
    const curve::Resonance resonance = curve::FindResonance(curve);
    for (auto _ : state) benchmark::DoNotOptimize(curve::FitDriver(curve, resonance, kDriver.re));
    state.SetLabel(curve.hasPhase ? "with phase" : "|Z| alone");
}
BENCHMARK(DriverFit)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace

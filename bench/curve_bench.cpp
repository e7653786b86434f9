// Reading and analysing a measurement file of 10,000 lines: the model written tab-separated with a
// header, read, its resonance and bandwidth found.
#include <benchmark/benchmark.h>

#include <string>

#include "curve/impedance_file.h"
#include "curve/resonance.h"
#include "tests/support/loudspeaker_model.h"

namespace {

const loudspeaker_model::Driver kDriver{35, 5, 0.5, 6, 0.0005};

std::string TenThousandLines() {
    // The header takes one line of the file, so 9,999 points make 10,000 lines.
    const curve::ImpedanceCurve model =
        loudspeaker_model::ModelCurve(kDriver, loudspeaker_model::LinearGrid(5, 5000, 9999), 0.002);
    return loudspeaker_model::WriteCurveFile(model, loudspeaker_model::FileShape::TabRadians);
}

void CurveReadAndAnalyse(benchmark::State& state) {
    // The file is built before the loop, so modelling and writing the curve stay out of the
    // measured time.
    const std::string file = TenThousandLines();
    for (auto _ : state) {
        const curve::ImpedanceCurve curve = curve::ReadImpedanceFile(file);
        // The resonance is searched in each pass because the bandwidth search starts from it.
        const curve::Resonance resonance = curve::FindResonance(curve);
        benchmark::DoNotOptimize(curve::FindBandwidth(curve, resonance, kDriver.re));
    }
    // Bytes over all passes, which the library reports as a rate.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file.size()));
}
BENCHMARK(CurveReadAndAnalyse)->Unit(benchmark::kMillisecond);

// Reading alone on the same text: the gap to CurveReadAndAnalyse is what the two searches cost.
void CurveRead(benchmark::State& state) {
    const std::string file = TenThousandLines();
    for (auto _ : state) benchmark::DoNotOptimize(curve::ReadImpedanceFile(file));
}
BENCHMARK(CurveRead)->Unit(benchmark::kMillisecond);

}  // namespace

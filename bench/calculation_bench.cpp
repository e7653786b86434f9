// One whole calculation as a click runs it: Vas by added mass, from the four field texts to the
// five captions, on the tests' recording window.
#include <benchmark/benchmark.h>

#include "calc/calculations.h"
#include "calc/decimal_mark.h"
#include "extended_kind.h"
#include "tests/support/recording_window.h"

namespace {

void VasByAddedMass(benchmark::State& state) {
    calc::LoadDecimalMark(".");
    test_support::RecordingWindow window;
    // D, Fs, M and Fm of a 16 cm driver measured with 10 g added.
    window.SetTexts(
        {calc::InputField::Edit1, calc::InputField::Edit2, calc::InputField::Edit3, calc::InputField::Edit4},
        {"130", "41.5", "10", "33.2"});
    for (auto _ : state) {
        calc::CalculateVasByAddedMass(window);
        benchmark::DoNotOptimize(window.Events().data());
        window.ClearEvents();
    }
    state.SetLabel(bench::ExtendedKind());
}

}  // namespace

BENCHMARK(VasByAddedMass);

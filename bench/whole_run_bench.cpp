// One whole calculation as the WebAssembly engine's calculate() runs it, natively: the command's
// run on four value texts and its JSON object, to set beside the same call in the browser build.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>

#include "outcome/calculation_command.h"
#include "outcome/calculation_run.h"
#include "calc/decimal_mark.h"
#include "extended_kind.h"
#include "outcome/outcome_report.h"

namespace {

void VasByAddedMassAsJson(benchmark::State& state) {
    const outcome::CalculationCommand& command = *outcome::FindCalculationCommand("vas-mass");
    // D, Fs, M and Fm of a 16 cm driver measured with 10 g added.
    constexpr std::array<std::string_view, 4> values{"130", "41.5", "10", "33.2"};
    std::string json;
    for (auto _ : state) {
        calc::LoadDecimalMark(".");
        outcome::CalculationRun run(command);
        json.clear();
        outcome::AppendOutcomeJson(json, run.Run(values));
        benchmark::DoNotOptimize(json);
    }
    state.SetLabel(bench::ExtendedKind());
}

}  // namespace

BENCHMARK(VasByAddedMassAsJson);

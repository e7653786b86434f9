// One whole calculation as a click runs it: Vas by added mass, from the four field texts to the
// five captions, on a window that only keeps the texts.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>

#include "calc_window.h"
#include "calculations.h"
#include "decimal_mark.h"
#include "extended_kind.h"

namespace {

class TextOnlyWindow : public calc::CalcWindow {
public:
    std::string Text(calc::InputField field) const override { return texts_[static_cast<int>(field)]; }
    void SetCaption(calc::ResultField field, std::string_view text) override { captions_[static_cast<int>(field)] = text; }
    void ShowNotice(std::string_view) override {}
    void FocusInput(calc::InputField) override {}

    std::array<std::string, 12> texts_;
    std::array<std::string, 10> captions_;
};

void VasByAddedMass(benchmark::State& state) {
    calc::LoadDecimalMark(".");
    TextOnlyWindow window;
    // D, Fs, M and Fm of a 16 cm driver measured with 10 g added.
    window.texts_ = {"130", "41.5", "10", "33.2"};
    for (auto _ : state) {
        calc::CalculateVasByAddedMass(window);
        benchmark::DoNotOptimize(window.captions_);
    }
    state.SetLabel(bench::ExtendedKind());
}

}  // namespace

BENCHMARK(VasByAddedMass);

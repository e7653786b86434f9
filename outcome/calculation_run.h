// One run of a command's calculation on given value texts, with the window's procedure: what the
// window would show, as the run's outcome.
#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/calc_window.h"
#include "calculation_command.h"
#include "outcome.h"

namespace outcome {

// A window whose input fields hold the given texts and whose result fields and notice box record
// what a calculation shows in them. One object serves any number of runs of its command.
class CalculationRun final : public calc::CalcWindow {
public:
    explicit CalculationRun(const CalculationCommand& command);

    // values[i] is the text of the command's input i. The outcome is valid until the next run.
    const Outcome& Run(std::span<const std::string_view> values);

    std::string Text(calc::InputField field) const override;
    void SetCaption(calc::ResultField field, std::string_view text) override;
    void ShowNotice(std::string_view text) override;
    void FocusInput(calc::InputField field) override;

private:
    const CalculationCommand& command_;
    // The command's index of each field, by the field's number; the count of its keys for a field it lacks.
    std::array<std::size_t, static_cast<std::size_t>(calc::InputField::Edit12) + 1> inputIndex_{};
    std::array<std::size_t, static_cast<std::size_t>(calc::ResultField::Panel10) + 1> resultIndex_{};
    std::span<const std::string_view> values_;
    Outcome outcome_;
    // The result texts of the run before, kept for their storage: the next run's texts reuse it.
    std::vector<std::string> spareTexts_;
};

}  // namespace outcome

// The four calculations as commands of parvek-calc: each one's name, its values in the order of its
// page's fields, and the results it writes, each under a key.
#pragma once

#include <span>
#include <string_view>

#include "calc/calc_window.h"

namespace outcome {

struct InputKey {
    std::string_view key;
    calc::InputField field;
};

struct ResultKey {
    std::string_view key;
    calc::ResultField field;
};

struct CalculationCommand {
    std::string_view name;
    std::span<const InputKey> inputs;
    std::span<const ResultKey> results;
    void (*calculate)(calc::CalcWindow&);
};

// Every command, in the order of the window's pages.
std::span<const CalculationCommand> CalculationCommands();

// The command of that name, or nullptr.
const CalculationCommand* FindCalculationCommand(std::string_view name);

}  // namespace outcome

/*
 * Keeps the fixed table that ties each command name to its input keys, result keys and calculation
 * function. Callers list the table or look a command up in it, then use the key arrays to
 * translate between value positions and window fields.
 */
#include "calculation_command.h"

#include <algorithm>
#include <array>

#include "calc/calculations.h"

namespace outcome {

namespace {
using enum calc::InputField;
using enum calc::ResultField;

// The order here is the order of the caller's values: values[0] is D and values[3] is Fm.
constexpr std::array<InputKey, 4> kVasMassInputs{{{"D", Edit1}, {"Fs", Edit2}, {"M", Edit3}, {"Fm", Edit4}}};
constexpr std::array<ResultKey, 5> kVasMassResults{
    {{"Sd", Panel1}, {"Mms", Panel2}, {"Mmd", Panel3}, {"Vas", Panel4}, {"Mair", Panel5}}};
constexpr std::array<InputKey, 3> kVasBoxInputs{{{"Fs", Edit10}, {"Fc", Edit11}, {"Vb", Edit12}}};
constexpr std::array<ResultKey, 1> kVasBoxResults{{{"Vas", Panel10}}};
constexpr std::array<InputKey, 2> kRxInputs{{{"Rmax", Edit5}, {"Re", Edit6}}};
constexpr std::array<ResultKey, 1> kRxResults{{{"Rx", Panel6}}};
constexpr std::array<InputKey, 5> kQInputs{
    {{"Rmax", Edit5}, {"Re", Edit6}, {"Fs", Edit7}, {"F1", Edit8}, {"F2", Edit9}}};
constexpr std::array<ResultKey, 3> kQResults{{{"Qms", Panel7}, {"Qes", Panel8}, {"Qts", Panel9}}};

// The entries hold views of the arrays above; all have static storage, so references and pointers
// to commands stay valid between calls.
const std::array<CalculationCommand, 4> kCommands{{
    {"vas-mass", kVasMassInputs, kVasMassResults, calc::CalculateVasByAddedMass},
    {"vas-box", kVasBoxInputs, kVasBoxResults, calc::CalculateVasByBoxVolume},
    {"rx", kRxInputs, kRxResults, calc::CalculateRx},
    {"q", kQInputs, kQResults, calc::CalculateQFactors},
}};
}  // namespace

std::span<const CalculationCommand> CalculationCommands() { return kCommands; }

const CalculationCommand* FindCalculationCommand(std::string_view name) {
    // The match is exact, so "RX" does not find "rx".
    const auto found = std::find_if(kCommands.begin(), kCommands.end(),
                                    [name](const CalculationCommand& c) { return c.name == name; });
    return found == kCommands.end() ? nullptr : &*found;
}

}  // namespace outcome

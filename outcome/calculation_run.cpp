#include "calculation_run.h"

#include <algorithm>

#include "calc/exceptions.h"
#include "calc/fault_report_text.h"

namespace outcome {

namespace {
template <typename Keys, typename Field>
std::size_t IndexOf(const Keys& keys, Field field) {
    const auto found = std::find_if(keys.begin(), keys.end(), [field](const auto& key) { return key.field == field; });
    return static_cast<std::size_t>(found - keys.begin());
}
}  // namespace

const RunOutcome& CalculationRun::Run(std::span<const std::string_view> values) {
    values_ = values;
    outcome_.written.clear();
    outcome_.message.clear();
    outcome_.faultClass = {};
    outcome_.end = RunEnd::Completed;
    try {
        command_.calculate(*this);
    } catch (const calc::Exception& fault) {
        outcome_.end = RunEnd::Fault;
        outcome_.message = calc::MessageWithFullStop(fault.Message());
        outcome_.faultClass = fault.ClassName();
        return outcome_;
    }
    const auto empty = std::find_if(values.begin(), values.end(), [](std::string_view value) { return value.empty(); });
    if (outcome_.end == RunEnd::Completed && empty != values.end()) {
        outcome_.end = RunEnd::EmptyValue;
        outcome_.input = static_cast<std::size_t>(empty - values.begin());
    }
    return outcome_;
}

std::string CalculationRun::Text(calc::InputField field) const {
    const std::size_t input = IndexOf(command_.inputs, field);
    return input < values_.size() ? std::string(values_[input]) : std::string();
}

void CalculationRun::SetCaption(calc::ResultField field, std::string_view text) {
    outcome_.written.emplace_back(IndexOf(command_.results, field), std::string(text));
}

void CalculationRun::ShowNotice(std::string_view text) {
    outcome_.end = RunEnd::InputError;
    outcome_.message = text;
}

void CalculationRun::FocusInput(calc::InputField field) { outcome_.input = IndexOf(command_.inputs, field); }

}  // namespace outcome

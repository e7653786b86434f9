#include "calculation_run.h"

#include <algorithm>

#include "calc/exceptions.h"
#include "calc/fault_report_text.h"

namespace outcome {

namespace {
// For each field number, the index of the key that names the field, or the count of keys.
template <typename Index, typename Keys>
void FillIndex(Index& index, const Keys& keys) {
    index.fill(keys.size());
    for (std::size_t i = keys.size(); i-- > 0;) index[static_cast<std::size_t>(keys[i].field)] = i;
}
}  // namespace

CalculationRun::CalculationRun(const CalculationCommand& command) : command_(command) {
    FillIndex(inputIndex_, command.inputs);
    FillIndex(resultIndex_, command.results);
}

const RunOutcome& CalculationRun::Run(std::span<const std::string_view> values) {
    values_ = values;
    for (auto& written : outcome_.written) spareTexts_.push_back(std::move(written.second));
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
    const std::size_t input = inputIndex_[static_cast<std::size_t>(field)];
    return input < values_.size() ? std::string(values_[input]) : std::string();
}

void CalculationRun::SetCaption(calc::ResultField field, std::string_view text) {
    std::string stored;
    if (!spareTexts_.empty()) {
        stored = std::move(spareTexts_.back());
        spareTexts_.pop_back();
    }
    stored.assign(text);
    outcome_.written.emplace_back(resultIndex_[static_cast<std::size_t>(field)], std::move(stored));
}

void CalculationRun::ShowNotice(std::string_view text) {
    outcome_.end = RunEnd::InputError;
    outcome_.message = text;
}

void CalculationRun::FocusInput(calc::InputField field) {
    outcome_.input = inputIndex_[static_cast<std::size_t>(field)];
}

}  // namespace outcome

/*
 * Runs a calculation written for a window without having one. Run hands this object to the
 * command's function, which calls back to read texts and to record captions, notices and focus in
 * one reused outcome. Two index tables, built once by the constructor, translate field numbers
 * into key positions.
 */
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
    // Counts down so that the first key wins if a field is listed twice; testing before the
    // decrement keeps the unsigned index from wrapping.
    for (std::size_t i = keys.size(); i-- > 0;) index[static_cast<std::size_t>(keys[i].field)] = i;
}
}  // namespace

CalculationRun::CalculationRun(const CalculationCommand& command) : command_(command) {
    FillIndex(inputIndex_, command.inputs);
    FillIndex(resultIndex_, command.results);
}

const Outcome& CalculationRun::Run(std::span<const std::string_view> values) {
    // Only a view is kept, so the caller's texts must outlive the calculation.
    values_ = values;
    // The texts must be moved out before clear destroys them.
    for (Result& written : outcome_.results) spareTexts_.push_back(std::move(written.text));
    outcome_.results.clear();
    // Cleared member by member, so that the message keeps its storage from run to run.
    outcome_.error.field = {};
    outcome_.error.faultClass = {};
    outcome_.error.message.clear();
    outcome_.status = Status::Completed;
    try {
        command_.calculate(*this);
    } catch (const calc::Exception& fault) {
        // Results written before the fault stay in the outcome.
        outcome_.status = Status::Fault;
        outcome_.error.message = calc::MessageWithFullStop(fault.Message());
        outcome_.error.faultClass = fault.ClassName();
        return outcome_;
    }
    const auto empty = std::find_if(values.begin(), values.end(), [](std::string_view value) { return value.empty(); });
    // An input error keeps its own status and field; only an otherwise completed run is marked for
    // its first empty value.
    if (outcome_.status == Status::Completed && empty != values.end()) {
        outcome_.status = Status::EmptyValue;
        outcome_.error.field = command_.inputs[static_cast<std::size_t>(empty - values.begin())].key;
    }
    return outcome_;
}

std::string CalculationRun::Text(calc::InputField field) const {
    const std::size_t input = inputIndex_[static_cast<std::size_t>(field)];
    // A field the command lacks has the key count as its index, so it reads as empty when there is
    // one value per input.
    return input < values_.size() ? std::string(values_[input]) : std::string();
}

void CalculationRun::SetCaption(calc::ResultField field, std::string_view text) {
    std::string stored;
    if (!spareTexts_.empty()) {
        stored = std::move(spareTexts_.back());
        spareTexts_.pop_back();
    }
    stored.assign(text);
    // The calculation may write only fields its command lists, since the index is used unchecked.
    outcome_.results.push_back({command_.results[resultIndex_[static_cast<std::size_t>(field)]].key, std::move(stored)});
}

void CalculationRun::ShowNotice(std::string_view text) {
    outcome_.status = Status::InputError;
    outcome_.error.message = text;
}

void CalculationRun::FocusInput(calc::InputField field) {
    outcome_.error.field = command_.inputs[inputIndex_[static_cast<std::size_t>(field)]].key;
}

}  // namespace outcome

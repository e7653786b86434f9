#include "row_calculation.h"

#include <algorithm>

#include "decimal_mark_hint.h"
#include "outcome/outcome_report.h"

namespace cli {

CommandRows::CommandRows(const outcome::CalculationCommand& command)
    : command_(command), run_(command), results_(command.results.size()) {
    for (const outcome::InputKey& input : command.inputs) inputKeys_.push_back(input.key);
    for (const outcome::ResultKey& result : command.results) resultKeys_.push_back(result.key);
}

void CommandRows::Run(std::span<const std::string_view> values) {
    outcome_ = &run_.Run(values);
    std::fill(results_.begin(), results_.end(), std::string_view());
    for (const auto& [result, text] : outcome_->written) results_[result] = text;
}

std::string CommandRows::Failure() const { return outcome::OutcomeFailure(command_, *outcome_); }

std::string CommandRows::Hint(std::span<const std::string_view> values) const {
    return DecimalMarkHint(command_, values, *outcome_);
}

void CommandRows::AppendJsonMembers(std::string& out) const {
    outcome::AppendOutcomeJsonMembers(out, command_, *outcome_);
}

}  // namespace cli

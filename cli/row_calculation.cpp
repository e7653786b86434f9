/*
 * Runs a calculation on one table row and turns its outcome into cells, an error text, a hint or
 * JSON members. Run must come first: it keeps a pointer to the outcome that the other methods
 * read, and the next Run replaces it. The results are collected by walking the outcome with a
 * writer that ignores everything but results.
 */
#include "row_calculation.h"

#include <algorithm>

#include "decimal_mark_hint.h"
#include "outcome/outcome_report.h"
#include "outcome/outcome_walk.h"

namespace cli {

namespace {
// The results of an outcome in the cells of their columns.
class ResultCells final : public outcome::OutcomeWriter {
public:
    ResultCells(std::span<const std::string_view> keys, std::vector<std::string_view>& cells)
        : keys_(keys), cells_(cells) {
        // One empty view for each key, so that no result of the row before stays in its cell.
        cells_.assign(keys.size(), std::string_view());
    }

    void Text(std::string_view, std::string_view) override {}
    void Number(std::string_view, std::size_t) override {}
    void Result(std::string_view key, std::string_view text) override {
        const auto column = std::find(keys_.begin(), keys_.end(), key);
        // A result whose key is no column is dropped. The cell holds a view of the text, not a
        // copy.
        if (column != keys_.end()) cells_[static_cast<std::size_t>(column - keys_.begin())] = text;
    }
    void Open(std::string_view) override {}
    void Close() override {}

private:
    std::span<const std::string_view> keys_;
    std::vector<std::string_view>& cells_;
};
}  // namespace

void RowCalculation::Run(std::span<const std::string_view> values) {
    outcome_ = &RunRow(values);
    ResultCells cells(ResultKeys(), results_);
    outcome::WalkOutcome(*outcome_, cells);
}

std::string RowCalculation::Failure() const { return outcome::FailureText(*outcome_); }

std::string RowCalculation::Hint(std::span<const std::string_view> values) const {
    if (outcome_->status != outcome::Status::InputError) return {};
    const std::span<const std::string_view> keys = InputKeys();
    // The values stand in the order of the input keys, so the key's position also finds the value
    // to explain.
    const auto column = std::find(keys.begin(), keys.end(), outcome_->error.field);
    return column == keys.end() ? std::string() : DecimalMarkHint(values[static_cast<std::size_t>(column - keys.begin())]);
}

void RowCalculation::AppendJsonMembers(std::string& out) const { outcome::AppendOutcomeJsonMembers(out, *outcome_); }

CommandRows::CommandRows(const outcome::CalculationCommand& command) : run_(command) {
    for (const outcome::InputKey& input : command.inputs) inputKeys_.push_back(input.key);
    for (const outcome::ResultKey& result : command.results) resultKeys_.push_back(result.key);
}

}  // namespace cli

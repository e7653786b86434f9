// What a batch computes for each row of its table: the names of the columns it reads and of the
// results it adds, and one run on a row's values.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "outcome/calculation_command.h"
#include "outcome/calculation_run.h"

namespace cli {

class RowCalculation {
public:
    virtual ~RowCalculation() = default;

    virtual std::span<const std::string_view> InputKeys() const = 0;
    virtual std::span<const std::string_view> ResultKeys() const = 0;

    // Runs on the values of the input columns, in InputKeys' order; what follows describes this run
    // until the next.
    virtual void Run(std::span<const std::string_view> values) = 0;
    // The text of each result written, in ResultKeys' order; an empty view for one not written.
    virtual std::span<const std::string_view> Results() const = 0;
    // Why the run did not complete, as the error column says it; empty when it completed.
    virtual std::string Failure() const = 0;
    // A line that explains the failure by the decimal mark, or empty.
    virtual std::string Hint(std::span<const std::string_view> values) const = 0;
    // The run's members of its row's JSON object.
    virtual void AppendJsonMembers(std::string& out) const = 0;
};

// A calculation of the window on each row.
class CommandRows final : public RowCalculation {
public:
    explicit CommandRows(const outcome::CalculationCommand& command);

    std::span<const std::string_view> InputKeys() const override { return inputKeys_; }
    std::span<const std::string_view> ResultKeys() const override { return resultKeys_; }
    void Run(std::span<const std::string_view> values) override;
    std::span<const std::string_view> Results() const override { return results_; }
    std::string Failure() const override;
    std::string Hint(std::span<const std::string_view> values) const override;
    void AppendJsonMembers(std::string& out) const override;

private:
    const outcome::CalculationCommand& command_;
    std::vector<std::string_view> inputKeys_;
    std::vector<std::string_view> resultKeys_;
    outcome::CalculationRun run_;
    const outcome::RunOutcome* outcome_ = nullptr;
    std::vector<std::string_view> results_;
};

}  // namespace cli

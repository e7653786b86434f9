// What a batch computes for each row of its table: the names of the columns it reads and of the
// results it adds, and one run on a row's values, with its outcome as the row's cells say it.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "outcome/calculation_command.h"
#include "outcome/calculation_run.h"
#include "outcome/outcome.h"

namespace cli {

class RowCalculation {
public:
    virtual ~RowCalculation() = default;

    virtual std::span<const std::string_view> InputKeys() const = 0;
    // How many of the input keys, from the first, name columns a table must have; the others may be
    // absent, their values then not given.
    virtual std::size_t RequiredInputs() const { return InputKeys().size(); }
    virtual std::span<const std::string_view> ResultKeys() const = 0;

    // Runs on the values of the input columns, in InputKeys' order; what follows describes this run
    // until the next.
    void Run(std::span<const std::string_view> values);
    // The text of each result written, in ResultKeys' order; an empty view for one not written.
    std::span<const std::string_view> Results() const { return results_; }
    // Why the run did not complete, as the error column says it; empty when it completed.
    std::string Failure() const;
    // A line that explains the failure by the decimal mark, or empty.
    std::string Hint(std::span<const std::string_view> values) const;
    // The run's members of its row's JSON object.
    void AppendJsonMembers(std::string& out) const;

protected:
    // The outcome of one run, valid until the next.
    virtual const outcome::Outcome& RunRow(std::span<const std::string_view> values) = 0;

private:
    const outcome::Outcome* outcome_ = nullptr;
    std::vector<std::string_view> results_;
};

// A calculation of the window on each row.
class CommandRows final : public RowCalculation {
public:
    explicit CommandRows(const outcome::CalculationCommand& command);

    std::span<const std::string_view> InputKeys() const override { return inputKeys_; }
    std::span<const std::string_view> ResultKeys() const override { return resultKeys_; }

private:
    const outcome::Outcome& RunRow(std::span<const std::string_view> values) override { return run_.Run(values); }

    std::vector<std::string_view> inputKeys_;
    std::vector<std::string_view> resultKeys_;
    outcome::CalculationRun run_;
};

}  // namespace cli

// Collects the mismatches of one property as test failures, and stops the property after a few
// so that one systematic fault does not flood the output; also counts the kinds of outcome, to show
// that the random cases reach every path.
#pragma once

#include <map>
#include <string>

namespace differential {

class MismatchLog {
public:
    explicit MismatchLog(std::string property) : property_(std::move(property)) {}

    void Add(const std::string& description);
    bool Full() const { return count_ >= kLimit; }
    void Tally(const std::string& outcome) { ++tally_[outcome]; }
    // One line for the test output: cases run, their outcomes, mismatches found and the seed to repeat them.
    void Summarize(long long cases) const;

    // Runs oneCase(i) for i = 0, 1, … until `cases` have run or the log is full, then summarizes.
    template <typename OneCase>
    void RunCases(long long cases, OneCase&& oneCase) {
        long long run = 0;
        for (; run < cases && !Full(); ++run) oneCase(run);
        Summarize(run);
    }

private:
    static constexpr int kLimit = 20;
    std::string property_;
    int count_ = 0;
    std::map<std::string, long long> tally_;
};

}  // namespace differential

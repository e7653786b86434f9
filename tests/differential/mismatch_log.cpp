/*
 * Reports each mismatch as a non-fatal test failure, so the property runs on until RunCases finds
 * the log full.
 */
#include "mismatch_log.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "differential_settings.h"

namespace differential {

void MismatchLog::Add(const std::string& description) {
    ++count_;
    ADD_FAILURE() << property_ << " mismatch #" << count_ << ": " << description;
}

void MismatchLog::Summarize(long long cases) const {
    std::string outcomes;
    for (const auto& [outcome, count] : tally_)
        outcomes += (outcomes.empty() ? " (" : ", ") + std::to_string(count) + " " + outcome;
    // Closes the bracket that the first outcome opened, as in (90 numbers, 10 overflows); without
    // outcomes neither is printed.
    if (!outcomes.empty()) outcomes += ")";
    std::printf("%s: %lld cases%s, %d mismatches%s (seed %llu)\n", property_.c_str(), cases, outcomes.c_str(), count_,
                Full() ? ", stopped early" : "", static_cast<unsigned long long>(Settings().seed));
}

}  // namespace differential

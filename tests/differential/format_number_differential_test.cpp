/*
 * Compares calc::FormatNumber with the reference text for text, on seeded random doubles and on a
 * list of hard ones. Both tests pass each double and a decimal mark to CompareFormat inside
 * MismatchLog::RunCases, which stops early once the log is full. The engine takes the mark from a
 * prior LoadDecimalMark call, while the reference gets it as an argument.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cstdio>
#include <string>

#include "calc/decimal_mark.h"
#include "differential_settings.h"
#include "exact_formats.h"
#include "mismatch_log.h"
#include "calc/number_text.h"
#include "random_number_texts.h"
#include "reference_number_text.h"
#include "window_events.h"

namespace differential {
namespace {

// Formats the widened double with the engine and with the reference, and logs a difference.
void CompareFormat(double value, char mark, MismatchLog& log) {
    calc::LoadDecimalMark(std::string(1, mark));
    std::feclearexcept(FE_ALL_EXCEPT);
    std::string got = calc::FormatNumber(value);
    // A flag left raised is added to the text, so even the right digits then count as a mismatch.
    // The flags are read before the reference runs, since its arithmetic may raise some too.
    if (const int flags = std::fetestexcept(FE_ALL_EXCEPT))
        got += " (and left flags " + std::to_string(flags) + " pending)";

    const std::string expected = ReferenceFormatNumber(Ext(value), std::string(1, mark));
    if (got != expected) {
        char described[64];
        std::snprintf(described, sizeof described, "%.17g = %a", value, value);
        log.Add("mark '" + std::string(1, mark) + "' double " + described + ": expected " + Quoted(expected) +
                ", got " + Quoted(got));
    }
}

TEST(FormatNumberDifferential, RandomDoublesFormatLikeTheReference) {
    RandomNumberTexts random(PropertySeed(3));
    MismatchLog log("FormatNumber on random doubles");
    log.RunCases(Settings().casesPerProperty, [&](long long) {
        const char mark = random.Mark();
        CompareFormat(random.FormatValue(), mark, log);
    });
}

TEST(FormatNumberDifferential, ConstructedHardDoublesFormatLikeTheReference) {
    RandomNumberTexts random(PropertySeed(4));
    MismatchLog log("FormatNumber on constructed hard doubles");
    const std::vector<double> values = HardFormatValues();
    // The list sets the number of cases here, not casesPerProperty; only signs and marks are
    // random.
    log.RunCases(static_cast<long long>(values.size()), [&](long long i) {
        const double value = values[i];
        CompareFormat(random.Chance(0.5) ? -value : value, random.Mark(), log);
    });
}

}  // namespace
}  // namespace differential

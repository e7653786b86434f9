// What parvek-calc prints for a run: its results as key<TAB>text lines, or the whole outcome as one
// JSON object.
#pragma once

#include <string>
#include <string_view>

#include "outcome.h"

namespace outcome {

// One result as a line "key<TAB>text".
void AppendResultLine(std::string& out, std::string_view key, std::string_view text);

// One such line per result written, in the order written.
void AppendResultLines(std::string& out, const Outcome& outcome);

// The outcome's members, in WalkOutcome's order, after what `out` holds (an object's "{" or members).
void AppendOutcomeJsonMembers(std::string& out, const Outcome& outcome);

// One line with one JSON object holding the outcome's members.
void AppendOutcomeJson(std::string& out, const Outcome& outcome);

}  // namespace outcome

// The one order in which every writer of an outcome meets its members: the JSON object, the
// key<TAB>text lines, a batch row and the page's binding are each a small OutcomeWriter.
#pragma once

#include <cstddef>
#include <string_view>

#include "outcome.h"

namespace outcome {

class OutcomeWriter {
public:
    virtual ~OutcomeWriter() = default;
    virtual void Text(std::string_view name, std::string_view text) = 0;
    virtual void Number(std::string_view name, std::size_t number) = 0;
    // A result: its key, the text shown; its number is the one the text shows in the current mark.
    virtual void Result(std::string_view key, std::string_view text) = 0;
    virtual void Open(std::string_view name) = 0;
    virtual void Close() = 0;
};

// "status"; "results", an object of each result in order; "warning", the warnings one a line, where
// there are any; for a run that did not complete, an object named by its status with what is known
// of the error ("field", "class", "file", "message", "line"); "plot" where there is one.
void WalkOutcome(const Outcome& outcome, OutcomeWriter& writer);

}  // namespace outcome

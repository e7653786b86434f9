/*
 * Leads a writer through an outcome in one fixed order, so that the output formats cannot drift
 * apart. Each Open is paired with a Close, and members that do not apply are skipped rather than
 * sent empty.
 */
#include "outcome_walk.h"

#include <string>

namespace outcome {

namespace {
void WalkError(const Outcome& outcome, OutcomeWriter& writer) {
    const Error& error = outcome.error;
    // The status name is the object's key, so a reader finds the details under input_error or
    // fault, for example.
    writer.Open(StatusName(outcome.status));
    switch (outcome.status) {
    case Status::Completed: break;
    case Status::InputError:
        writer.Text("field", error.field);
        writer.Text("message", error.message);
        break;
    case Status::EmptyValue: writer.Text("field", error.field); break;
    case Status::Fault:
        writer.Text("class", error.faultClass);
        writer.Text("message", error.message);
        break;
    case Status::CurveError:
    case Status::FileError:
        if (!error.field.empty()) writer.Text("field", error.field);
        if (!error.file.empty()) writer.Text("file", error.file);
        writer.Text("message", error.message);
        if (error.line != 0) writer.Number("line", error.line);
        break;
    }
    writer.Close();
}
}  // namespace

void WalkOutcome(const Outcome& outcome, OutcomeWriter& writer) {
    writer.Text("status", StatusName(outcome.status));
    writer.Open("results");
    // Results go out whatever the status, so those written before a fault are kept.
    for (const Result& result : outcome.results) writer.Result(result.key, result.text);
    writer.Close();
    if (!outcome.warnings.empty()) {
        std::string joined;
        for (const std::string& warning : outcome.warnings) {
            if (!joined.empty()) joined += '\n';
            joined += warning;
        }
        writer.Text("warning", joined);
    }
    if (outcome.status != Status::Completed) WalkError(outcome, writer);
    // Presence decides, not content: an empty plot text would still be written.
    if (outcome.plot) writer.Text("plot", *outcome.plot);
}

}  // namespace outcome

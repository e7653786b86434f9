/*
 * Puts a run's status and error into words, with one switch over Status for each.
 */
#include "outcome.h"

namespace outcome {

std::string_view StatusName(Status status) {
    switch (status) {
    case Status::Completed: return "completed";
    case Status::InputError: return "input_error";
    case Status::EmptyValue: return "empty_value";
    case Status::Fault: return "fault";
    case Status::CurveError: return "curve_error";
    case Status::FileError: return "file_error";
    }
    // Reached only by a value outside the enumeration. Without a default case, a compiler can warn
    // when a new status is not handled.
    return {};
}

std::string FailureText(const Outcome& outcome) {
    const Error& error = outcome.error;
    switch (outcome.status) {
    case Status::Completed: return {};
    case Status::InputError: return std::string(error.field) + ": " + error.message;
    case Status::EmptyValue: return "no value for " + std::string(error.field);
    case Status::Fault: return error.message;
    case Status::CurveError:
    // The file's name leads only where one is known, so no text starts with a bare colon.
    case Status::FileError: return error.file.empty() ? error.message : error.file + ": " + error.message;
    }
    return {};
}

}  // namespace outcome

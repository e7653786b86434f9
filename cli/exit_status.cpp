/*
 * Turns the way a run ended into the process's exit status; input and curve errors share one, file
 * errors have their own.
 */
#include "exit_status.h"

namespace cli {

int ExitStatusOf(outcome::Status status) {
    switch (status) {
    case outcome::Status::Completed: return kExitCompleted;
    case outcome::Status::InputError:
    case outcome::Status::CurveError: return kExitInputError;
    case outcome::Status::EmptyValue: return kExitEmptyValue;
    case outcome::Status::Fault: return kExitFault;
    case outcome::Status::FileError: return kExitNoInput;
    }
    return kExitCompleted;
}

}  // namespace cli

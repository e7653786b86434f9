#include "exit_status.h"

namespace cli {

int ExitStatusOf(outcome::RunEnd end) {
    switch (end) {
    case outcome::RunEnd::Completed: return kExitCompleted;
    case outcome::RunEnd::InputError: return kExitInputError;
    case outcome::RunEnd::Fault: return kExitFault;
    case outcome::RunEnd::EmptyValue: return kExitEmptyValue;
    }
    return kExitCompleted;
}

int ExitStatusOf(outcome::CurveEnd end) {
    switch (end) {
    case outcome::CurveEnd::Completed: return kExitCompleted;
    case outcome::CurveEnd::CurveError:
    case outcome::CurveEnd::InputError: return kExitInputError;
    case outcome::CurveEnd::EmptyValue: return kExitEmptyValue;
    case outcome::CurveEnd::Fault: return kExitFault;
    }
    return kExitCompleted;
}

}  // namespace cli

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

}  // namespace cli

// The built parvek-calc run to its end with the given arguments, standard input and locale.
#pragma once

#include <string>
#include <vector>

#include "tests/support/program_run.h"

namespace cli_test {

using test_support::ProgramRun;

// LC_ALL is set to `locale`; the rest of the environment is the test's.
inline ProgramRun RunParvekCalc(const std::vector<std::string>& args, const std::string& in = {},
                                const std::string& locale = "C.UTF-8") {
    return test_support::RunProgram(PARVEK_CALC, args, in, {{"LC_ALL", locale}});
}

}  // namespace cli_test

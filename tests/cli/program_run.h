// Runs a program to its end with the given arguments, standard input and locale, and keeps what it
// wrote and how it ended.
#pragma once

#include <string>
#include <vector>

namespace cli_test {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when the program did not exit normally
    std::string out;
    std::string err;
};

// LC_ALL is set to `locale`; the rest of the environment is the test's.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& in = {},
                      const std::string& locale = "C.UTF-8");

// The built parvek-calc.
inline ProgramRun RunParvekCalc(const std::vector<std::string>& args, const std::string& in = {},
                                const std::string& locale = "C.UTF-8") {
    return RunProgram(PARVEK_CALC, args, in, locale);
}

}  // namespace cli_test

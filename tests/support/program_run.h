// Runs a built program to its end with the given arguments, standard input and environment, and
// keeps what it wrote and how it ended. A cross build's tests run under an emulator (PARVEK_EMULATOR,
// such as qemu-aarch64), and an emulated process cannot start a target program by itself, so the
// program runs through the same emulator. QProcess is not used: Debian 12's qemu-user rejects the
// clone flags it starts children with.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

struct ProgramRun {
    int status = -1;  // the exit status; -1 when the program did not exit normally within a minute
    std::string out;
    std::string err;
};

// Applied in order to the test's own environment: a name with a value sets it, one without removes it.
using EnvironmentChanges = std::vector<std::pair<std::string, std::optional<std::string>>>;

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& in = {},
                      const EnvironmentChanges& environment = {});

// What a shell command line puts before a built program to run it: the emulator and a blank, or nothing.
std::string EmulatorPrefix();

}  // namespace test_support

// parvek-calc's command line: the options, the commands and their values, and what each prints.
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace cli {

// Where parvek-calc reads and writes: a batch's table comes from `inFd` unless a file is named, and
// on a terminal (`outIsTerminal`) each finished row is written at once.
struct ProgramStreams {
    int inFd;
    std::ostream& out;
    std::ostream& err;
    bool outIsTerminal;
};

// Runs parvek-calc with the arguments after the program's name; returns the exit status.
int RunCommandLine(std::span<const std::string_view> args, const ProgramStreams& streams);

}  // namespace cli

// parvek-calc's command line: the options, the commands and their values, and what each prints.
#pragma once

#include <istream>
#include <ostream>
#include <span>
#include <string_view>

namespace cli {

// Runs parvek-calc with the arguments after the program's name; returns the exit status.
int RunCommandLine(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace cli

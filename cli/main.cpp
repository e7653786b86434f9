// parvek-calc: the calculations of Parvek_04 from the command line, with no window and no display.
#include <signal.h>
#include <unistd.h>

#include <iostream>
#include <string_view>
#include <vector>

#include "command_line.h"
#include "calc/floating_point_env.h"

int main(int argc, char* argv[]) {
    calc::ResetFloatingPoint();
    // Beyond a file-size limit a write fails with EFBIG, so that a file cut short is removed and the
    // run ends with its error, instead of the signal killing the program mid-write.
    signal(SIGXFSZ, SIG_IGN);
    std::ios::sync_with_stdio(false);
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return cli::RunCommandLine(args, {STDIN_FILENO, std::cout, std::cerr, isatty(STDOUT_FILENO) == 1});
}

/*
 * Runs a program as a child process whose three standard streams are scratch files, then reads
 * back what it wrote. RunProgram fills the input file before it forks, the child puts the files on
 * its standard descriptors and becomes the program, and the parent waits for its end before it
 * reads the other two.
 */
#include "program_run.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace cli_test {

namespace {

// A file in the temporary directory, removed with the object; files instead of pipes, so that no
// amount of output can block the program or the test.
class ScratchFile {
public:
    ScratchFile() {
        std::string pattern = (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + std::string("/cli_test_XXXXXX");
        // Puts the real name in place of the X's, so the path is taken only after it.
        fd_ = mkstemp(pattern.data());
        if (fd_ < 0) throw std::runtime_error("mkstemp failed");
        path_ = pattern;
    }
    ~ScratchFile() {
        close(fd_);
        unlink(path_.c_str());
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    int fd() const { return fd_; }
    std::string Contents() const {
        std::ifstream file(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }
    // Opened anew by path: the offset of fd_ stays at 0, and the child reads from the start.
    void Write(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }

private:
    int fd_;
    std::string path_;
};

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& in,
                      const std::string& locale) {
    ScratchFile input, output, errors;
    input.Write(in);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        dup2(input.fd(), STDIN_FILENO);
        dup2(output.fd(), STDOUT_FILENO);
        dup2(errors.fd(), STDERR_FILENO);
        setenv("LC_ALL", locale.c_str(), 1);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails; _exit runs no destructors, so the parent's scratch files
        // stay.
        _exit(127);
    }
    int waitStatus = 0;
    waitpid(child, &waitStatus, 0);
    ProgramRun run;
    run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
    run.out = output.Contents();
    run.err = errors.Contents();
    return run;
}

}  // namespace cli_test

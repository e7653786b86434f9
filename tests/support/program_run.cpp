/*
 * Runs a program as a child process whose three standard streams are scratch files. RunProgram
 * prepares the arguments and environment before the fork, polls until the child ends or the time
 * limit passes, and only then reads the output back.
 */
#include "program_run.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace test_support {

namespace {

constexpr std::chrono::seconds kTimeLimit{60};

// A file in the temporary directory, removed with the object; files instead of pipes, so that no
// amount of output can block the program or the test.
class ScratchFile {
public:
    ScratchFile() {
        std::string pattern =
            (std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + std::string("/program_run_XXXXXX");
        // mkstemp replaces the X's in place, so the real path is known only after this call.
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
    // Writing through a stream of its own leaves the offset of fd_ at 0, where the child starts
    // reading. The temporary stream is closed, and so flushed, when the statement ends.
    void Write(const std::string& text) const { std::ofstream(path_, std::ios::binary) << text; }

private:
    int fd_;
    std::string path_;
};

std::vector<std::string> EnvironmentWith(const EnvironmentChanges& changes) {
    std::vector<std::string> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) entries.emplace_back(*entry);
    for (const auto& [name, value] : changes) {
        // Matching up to the '=' spares longer names: removing "PATH" keeps "PATH_X=1". Erasing
        // before adding leaves one entry per changed name, and the last change to it wins.
        std::erase_if(entries, [&](const std::string& entry) { return entry.starts_with(name + '='); });
        if (value) entries.push_back(name + '=' + *value);
    }
    return entries;
}

// A null-terminated array of C strings over `texts`, which must outlive it.
std::vector<char*> CStrings(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

std::string EmulatorPrefix() {
    const char* emulator = std::getenv("PARVEK_EMULATOR");
    return emulator != nullptr && *emulator != '\0' ? std::string(emulator) + ' ' : std::string();
}

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& args, const std::string& in,
                      const EnvironmentChanges& environment) {
    std::vector<std::string> command;
    std::istringstream emulator(EmulatorPrefix());
    // Splits at whitespace without regard to quotes, so the variable may hold an emulator and its
    // options.
    for (std::string word; emulator >> word;) command.push_back(word);
    command.push_back(program);
    command.insert(command.end(), args.begin(), args.end());
    std::vector<std::string> entries = EnvironmentWith(environment);
    const std::vector<char*> argv = CStrings(command);
    const std::vector<char*> envp = CStrings(entries);

    ScratchFile input, output, errors;
    input.Write(in);
    const pid_t child = fork();
    if (child < 0) throw std::runtime_error("fork failed");
    if (child == 0) {
        dup2(input.fd(), STDIN_FILENO);
        dup2(output.fd(), STDOUT_FILENO);
        dup2(errors.fd(), STDERR_FILENO);
        // execve does not search PATH, so the first word must be a path to the executable.
        execve(argv[0], argv.data(), envp.data());
        // Reached only if execve failed. _exit skips the exit handlers and stdio buffers copied
        // from the test; a status of 127 can therefore mean that nothing was started.
        _exit(127);
    }

    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    int waitStatus = 0;
    while (waitpid(child, &waitStatus, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            // Reaps the killed child. Its status then shows a signal instead of an exit, which
            // becomes -1 below.
            waitpid(child, &waitStatus, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ProgramRun run;
    run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
    run.out = output.Contents();
    run.err = errors.Contents();
    return run;
}

}  // namespace test_support

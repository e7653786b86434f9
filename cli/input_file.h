// A file named on the command line, opened for reading and closed when the object goes.
#pragma once

#include <string>

namespace cli {

class InputFile {
public:
    // Opens the file; a folder counts as an error (EISDIR), as its reading would fail less clearly.
    explicit InputFile(const std::string& path);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    int Fd() const { return fd_; }
    // The errno of the opening, or 0 when the file is open.
    int Error() const { return error_; }

private:
    int fd_ = -1;
    int error_ = 0;
};

}  // namespace cli

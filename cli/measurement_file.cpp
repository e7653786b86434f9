#include "measurement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "curve/impedance_file.h"
#include "exit_status.h"

namespace cli {

namespace {
// Closes the descriptor when the reading ends, also through an exception.
class OpenFile {
public:
    explicit OpenFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int Fd() const { return fd_; }

private:
    int fd_;
};

MeasurementFileError Unreadable(const std::string& path, int error) {
    return MeasurementFileError(path + ": " + std::strerror(error), kExitNoInput);
}
}  // namespace

std::string ReadMeasurementFile(const std::string& path) {
    const OpenFile file(path);
    if (file.Fd() < 0) throw Unreadable(path, errno);
    struct stat status {};
    if (::fstat(file.Fd(), &status) != 0) throw Unreadable(path, errno);
    if (S_ISDIR(status.st_mode)) throw Unreadable(path, EISDIR);
    // One byte beyond the reader's limit is enough for it to refuse a file as too large, with the
    // message every twin gives.
    std::string bytes;
    char block[65536];
    while (bytes.size() <= curve::kMaxImpedanceFileBytes) {
        const ssize_t got = ::read(file.Fd(), block, sizeof block);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw Unreadable(path, errno);
        }
        if (got == 0) break;
        bytes.append(block, static_cast<std::size_t>(got));
    }
    return bytes;
}

}  // namespace cli

#include "measurement_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "input_file.h"
#include "outcome/curve_run.h"

namespace cli {

namespace {
MeasurementFileError Unreadable(int error) { return MeasurementFileError(std::strerror(error)); }
}  // namespace

std::string ReadMeasurementFile(const std::string& path) {
    const InputFile file(path);
    if (file.Error() != 0) throw Unreadable(file.Error());
    // One byte beyond the reader's limit is enough for it to refuse a file as too large, with the
    // message every twin gives.
    std::string bytes;
    char block[65536];
    const std::size_t limit = outcome::MeasurementFileLimit();
    while (bytes.size() <= limit) {
        const ssize_t got = ::read(file.Fd(), block, sizeof block);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw Unreadable(errno);
        }
        if (got == 0) break;
        bytes.append(block, static_cast<std::size_t>(got));
    }
    return bytes;
}

}  // namespace cli

#include "measurement_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "curve/impedance_file.h"
#include "exit_status.h"
#include "input_file.h"

namespace cli {

namespace {
MeasurementFileError Unreadable(const std::string& path, int error) {
    return MeasurementFileError(path + ": " + std::strerror(error), kExitNoInput);
}
}  // namespace

std::string ReadMeasurementFile(const std::string& path) {
    const InputFile file(path);
    if (file.Error() != 0) throw Unreadable(path, file.Error());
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

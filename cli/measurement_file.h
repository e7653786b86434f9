// A measurement file named on the command line, read whole up to the reader's size limit.
#pragma once

#include <stdexcept>
#include <string>

namespace cli {

// A measurement file that cannot be read, with the exit status parvek-calc ends with for it.
class MeasurementFileError : public std::runtime_error {
public:
    MeasurementFileError(const std::string& message, int exitStatus)
        : std::runtime_error(message), exitStatus_(exitStatus) {}
    int ExitStatus() const { return exitStatus_; }

private:
    int exitStatus_;
};

// The file's bytes, at most one beyond curve::kMaxImpedanceFileBytes, for the reader to refuse a
// larger file. Throws MeasurementFileError (exit 66) for a file that cannot be read: no such file, a
// folder, no permission.
std::string ReadMeasurementFile(const std::string& path);

}  // namespace cli

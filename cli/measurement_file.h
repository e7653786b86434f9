// A measurement file named on the command line, read whole up to the reader's size limit.
#pragma once

#include <stdexcept>
#include <string>

namespace cli {

// A measurement file that cannot be read: no such file, a folder, no permission.
class MeasurementFileError : public std::runtime_error {
public:
    explicit MeasurementFileError(const std::string& reason) : std::runtime_error(reason) {}
    // Why, as the system says it.
    std::string Reason() const { return what(); }
};

// The file's bytes, at most one beyond outcome::MeasurementFileLimit(), for the reader to refuse a
// larger file. Throws MeasurementFileError for a file that cannot be read.
std::string ReadMeasurementFile(const std::string& path);

}  // namespace cli

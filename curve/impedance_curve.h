// An impedance measurement as read from a file: |Z| over rising frequencies, with the phase where the
// file has one, and the error that says why a file or a reading of it gives no answer.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

namespace curve {

struct CurvePoint {
    double frequency;  // Hz, finite and above zero, strictly rising along the curve
    double magnitude;  // |Z| in ohms, finite and above zero
    double phase;      // degrees; NaN when the file has no phase column
    std::size_t line = 0;  // the file's line it was read from (the first is 1); 0 for a curve not read from a file
};

struct ImpedanceCurve {
    std::vector<CurvePoint> points;
    bool hasPhase = false;
};

// What is wrong and what to do about it, in one sentence for the user; `line` is the file's line
// (the first is 1) where one is at fault, else 0.
class CurveError : public std::runtime_error {
public:
    explicit CurveError(const std::string& message, std::size_t line = 0) : std::runtime_error(message), line_(line) {}
    std::size_t line() const { return line_; }

private:
    std::size_t line_;
};

}  // namespace curve

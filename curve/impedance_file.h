// Reads an impedance measurement file as measurement programs write it: lines of frequency, |Z| and
// optionally phase, separated by blanks, tabs, commas or semicolons, with comment and header lines.
#pragma once

#include <cstddef>
#include <string_view>

#include "impedance_curve.h"

namespace curve {

// The largest file read; a caller refuses a larger one before reading it whole.
constexpr std::size_t kMaxImpedanceFileBytes = 8u << 20;

// The curve the file's bytes hold (UTF-8 with or without BOM, UTF-16 with BOM; LF or CR LF).
// Throws CurveError for a binary or too large file, a data line that cannot be read, a frequency that
// falls, a value that is not a finite number above zero, or fewer points than a reading needs.
ImpedanceCurve ReadImpedanceFile(std::string_view bytes);

}  // namespace curve

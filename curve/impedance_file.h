// Reads an impedance measurement file as measurement programs write it: lines of frequency, |Z| and
// optionally phase, or of frequency and the real and imaginary parts of Z, separated by blanks, tabs,
// commas or semicolons, with comment lines and a header that names the columns.
#pragma once

#include <cstddef>
#include <string_view>

#include "impedance_curve.h"

namespace curve {

// The largest file read; a caller refuses a larger one before reading it whole.
constexpr std::size_t kMaxImpedanceFileBytes = 8u << 20;

// The curve the file's bytes hold (UTF-8 with or without BOM, UTF-16 with or without BOM; LF, CR LF,
// CR or CR CR LF; a DOS end-of-file mark). The header, the last line before the data that is not a
// comment, says which columns hold what (curve/column_names.h); without one they are frequency in Hz,
// |Z| in ohms and phase in degrees. Throws CurveError for a binary or too large file, a header that
// names a frequency but nothing to read |Z| from, a data line that cannot be read, a frequency that
// falls, a value that is not a finite number above zero, or fewer points than a reading needs.
ImpedanceCurve ReadImpedanceFile(std::string_view bytes);

}  // namespace curve

// The numbers of a measurement file read as measurement programs write them, to the nearest double.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace curve {

// A number at `p`: sign, digits with `mark` (or a point) before the fraction, exponent; also nan and
// inf, which the caller refuses by name. Reads as far as the number goes and leaves `p` there: the
// caller refuses a number that text follows. `scale` is a power of ten the value is read in (3 for a
// frequency in kHz), so that it is the double nearest to the written decimal times that power.
std::optional<double> ReadNumber(const char*& p, const char* end, char mark, int scale = 0);

// The number that is the whole text, or none.
std::optional<double> ReadWholeNumber(std::string_view text, char mark, int scale = 0);

// The numbers of the first `count` fields of a line that only blanks separate, with decimal points,
// each read where its field begins; none where a field is missing or is not a number.
void ReadBlankSeparatedNumbers(std::string_view line, std::optional<double>* values, std::size_t count);

}  // namespace curve

// parvek-calc's curve command, the page's and the window's reading of a measurement file, and a
// file named in place of a frequency, as one run: Fs and Rmax from the file, and with Re the engine's
// Rx, F1 and F2 from the file, the engine's Q factors on those texts and the peak's symmetry.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "outcome.h"

namespace outcome {

// The keys of a reading's results, in the order written: Fs Rmax Rx F1 F2 Qms Qes Qts symmetry.
std::span<const std::string_view> CurveResultKeys();

// Reads the file's bytes, with `reText` the text of Re as typed, in the current decimal mark; with a
// plot id, the outcome holds the reading's plot, its ids starting with it, wherever the file gave a
// resonance.
Outcome RunCurve(std::string_view bytes, std::optional<std::string_view> reText,
                 std::optional<std::string_view> plotId = std::nullopt);

// The largest measurement file read; one byte more is enough for RunCurve to refuse a larger one
// with the message every twin gives, so a caller need read no further.
std::size_t MeasurementFileLimit();

// The outcome for a measurement file that could not be read at all: `reason` as the system says it.
Outcome FileErrorOutcome(std::string file, std::string reason);

}  // namespace outcome

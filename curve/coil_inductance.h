// The inductance a measurement program prints at a frequency: Im Z there divided by 2π·f, the motional
// part included.
#pragma once

#include <optional>

#include "impedance_curve.h"

namespace curve {

// Im Z linearly interpolated in log f between the samples on either side, divided by 2π·f, in
// henries; none outside the measured range or for a curve without phase.
std::optional<double> InductanceAt(const ImpedanceCurve& curve, double frequency);

}  // namespace curve

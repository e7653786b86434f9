// What the three-point reading found on a curve: the resonance, the Re it was given and the band
// around the peak, each where there is one. The plot draws it; the outcome layer writes its texts.
#pragma once

#include <optional>

#include "resonance.h"

namespace curve {

struct CurveAnalysis {
    std::optional<Resonance> resonance;  // marked when found
    std::optional<double> re;            // the Re level, when given
    std::optional<Bandwidth> bandwidth;  // the Rx level and the F1, F2 points, when found
};

}  // namespace curve

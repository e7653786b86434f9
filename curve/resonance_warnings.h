// The warnings a resonance reading deserves, as the sentences every twin shows the user: a spike
// passed over, more than one resonance, a curve that climbs towards its first point.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "resonance.h"

namespace curve {

// One sentence a warning, in a fixed order: the skipped spikes (each with its file line where it has
// one), the other resonances, the rise towards the low end. Frequencies are field texts in `mark`.
// None for a clean single peak.
std::vector<std::string> ResonanceWarnings(const Resonance& resonance, std::string_view mark);

}  // namespace curve

// The plot of a curve and its reading as one SVG document: |Z| over a logarithmic frequency axis,
// the phase as a lighter second curve, the Re and Rx levels and the Fs, F1 and F2 points labelled.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "impedance_curve.h"
#include "resonance.h"

namespace curve {

struct PlotReading {
    std::optional<Resonance> resonance;  // marked when found
    std::optional<double> re;            // the Re level, when given
    std::optional<Bandwidth> bandwidth;  // the Rx level and the F1, F2 points, when found
};

// A standalone SVG document (UTF-8, with <title> and <desc>) that scales to its container's width;
// labels show values in `mark`. Its ids start with `id`, so that several plots can stand in one page.
// Never throws for a curve that ReadImpedanceFile gave.
std::string CurvePlotSvg(const ImpedanceCurve& curve, const PlotReading& reading, std::string_view mark,
                         std::string_view id = "curve-plot");

}  // namespace curve

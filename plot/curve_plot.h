// The plot of a curve and its reading as one SVG document: |Z| over a logarithmic frequency axis,
// the phase as a lighter second curve, the Re and Rx levels and the Fs, F1 and F2 points labelled.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "curve/curve_analysis.h"
#include "curve/impedance_curve.h"

namespace plot {

// A standalone SVG document (UTF-8, with <title> and <desc>) that scales to its container's width;
// labels show values in `mark`. Its ids start with `id`, so that several plots can stand in one page.
// Where `fitted` holds a model's |Z| (rising frequencies), it is drawn dashed over the measured curve
// and a legend tells the two apart. Never throws for a curve that ReadImpedanceFile gave.
std::string CurvePlotSvg(const curve::ImpedanceCurve& curve, const curve::CurveAnalysis& reading, std::string_view mark,
                         std::string_view id = "curve-plot", std::span<const curve::CurvePoint> fitted = {});

}  // namespace plot

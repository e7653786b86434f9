// The fitted model's figures as results, and the warnings that compare it with the three-point
// reading: a curve that is no driver in free air, Q factors that the coil's inductance has biased.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "curve/driver_fit.h"
#include "outcome.h"

namespace outcome {

// The fit's figures as texts in the current decimal mark: four significant digits, Leb in mH, Ke in
// H/√s, the residual in percent to 0.01.
struct FitTexts {
    std::string fs, qms, qes, qts, re, leb, ke, rss, residual;
};
FitTexts FitResultTexts(const curve::DriverFit& fit);

// The fit of the curve, or none with a warning that says why there is none.
std::optional<curve::DriverFit> FitOrWarn(const curve::ImpedanceCurve& curve, const curve::Resonance& resonance,
                                          std::optional<double> re, std::vector<std::string>& warnings);

// The warning that Re and the Q factors are the fit's, for a run given no Re.
std::string ReFromFitWarning(const FitTexts& texts);

// The model's |Z| at the curve's frequencies in the band it was fitted over, for the plot.
std::vector<curve::CurvePoint> FittedCurve(const curve::DriverFit& fit, const curve::ImpedanceCurve& curve,
                                           double readingFs);

// Adds fit_Fs to fit_residual to the results (fit_Re only where the fit estimated it), and the
// warnings that compare the fit with the reading's Fs and with its Q factors where the results hold them.
void AddFitResults(const curve::DriverFit& fit, double readingFs, Outcome& run);

}  // namespace outcome

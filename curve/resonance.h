// The classic three-point reading of an impedance curve: the resonance peak (Fs, Rmax), and given
// the DC resistance Re the two frequencies F1 < Fs < F2 where |Z| falls to Rx = sqrt(Rmax·Re).
#pragma once

#include "impedance_curve.h"

namespace curve {

struct Resonance {
    double fs;    // Hz
    double rmax;  // ohms
};

// The resonance peak that stands out of the curve, refined between its neighbouring points; not
// always the highest point (the voice coil's inductance may lift the top of the curve above it).
// Rmax is the vertex of the parabola through the peak point and its neighbours on a log-frequency
// axis; Fs is where the phase falls through zero on the peak, where the file has a phase column (far
// less disturbed by noise), else that vertex.
// Throws CurveError when the curve has no such peak or it lies at the first or last point.
Resonance FindResonance(const ImpedanceCurve& curve);

struct Bandwidth {
    double rx;  // sqrt(rmax·re), ohms
    double f1;  // Hz, below fs
    double f2;  // Hz, above fs
};

// F1 and F2 interpolated between the neighbouring points on logarithmic frequency and |Z| axes. Throws CurveError when
// re is not above zero and below rmax, or when |Z| does not fall to Rx inside the measured range on either side.
Bandwidth FindBandwidth(const ImpedanceCurve& curve, const Resonance& resonance, double re);

// sqrt(f1·f2)/fs: 1 for the symmetric peak of the model, far from it for a peak that inductance or
// noise made lopsided.
double PeakSymmetry(const Resonance& resonance, const Bandwidth& bandwidth);

// How far from 1 the symmetry may be before a reading deserves a warning. On model curves noise of
// 0.2% moves it by up to 0.002 and Le = 0.2 mH by 0.015, with Q factors off by 3%; Le = 1 mH moves it
// by 0.045 to 0.06, with Q factors off by 10%.
constexpr double kSymmetryTolerance = 0.03;

}  // namespace curve

// The classic three-point reading of an impedance curve: the resonance peak (Fs, Rmax), and given
// the DC resistance Re the two frequencies F1 < Fs < F2 where |Z| falls to Rx = sqrt(Rmax·Re).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

#include "impedance_curve.h"

namespace curve {

// The first few peaks of a kind, rising in frequency, and how many there were in all: a curve torn
// by noise may have thousands, and a warning names only the first. Fixed in size, so that a reading
// stays a plain value.
struct PeakList {
    static constexpr std::size_t kNamed = 4;
    std::array<CurvePoint, kNamed> first = {};
    std::size_t count = 0;

    void Add(const CurvePoint& point) {
        if (count < kNamed) first[count] = point;
        ++count;
    }
    std::span<const CurvePoint> Named() const { return {first.data(), std::min(count, kNamed)}; }
};

struct Resonance {
    double fs;    // Hz
    double rmax;  // ohms
    // What makes the reading doubtful, found on |Z| alone; empty for a clean single peak.
    PeakList skippedSpikes = {};  // single-sample peaks passed over as noise
    PeakList otherPeaks = {};     // the top sample of every other peak at least half as prominent
    bool risesToLowEnd = false;   // |Z| climbs towards the first point (a series capacitor, a box)
};

// The resonance peak that stands out of the curve, refined between its neighbouring points; not
// always the highest point (the voice coil's inductance may lift the top of the curve above it).
// Rmax is the vertex of the parabola through the peak point and its neighbours on a log-frequency
// axis; Fs is where the phase falls through zero on the peak, where the file has a phase column (far
// less disturbed by noise), else that vertex.
// A peak of one sample whose neighbours lie below the middle of its prominence is a spike. A coarse
// grid may sample a real resonance so; but beside a broad peak (three samples above the middle of its
// own prominence) at least half as prominent that stands out, a spike is a bad sample, passed over.
// The other peaks, and a fall from the first point, at least half as prominent as the one read are
// what the reading's warnings name.
// Throws CurveError, saying why, where no inner peak stands out: the curve falls from its first point
// (measured from above the resonance, a series capacitor, a box), rises to its last, or is flat.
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

// Whether a peak of that symmetry leans far enough, either way, to deserve a warning.
bool PeakLeans(double symmetry);

}  // namespace curve

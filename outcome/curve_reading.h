// What a measurement file gives the fields of a page, as the texts a user would type in the current
// decimal mark: Fs and Rmax, and for a value of Re also F1, F2 and the peak's symmetry.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "curve/curve_analysis.h"
#include "curve/impedance_curve.h"

namespace outcome {

struct CurveReading {
    curve::ImpedanceCurve curve;
    curve::CurveAnalysis analysis;  // what the reading found, for the plot
    std::string fs;                 // to 0.01 Hz
    std::string rmax;               // to 0.001 ohm
    std::vector<std::string> resonanceWarnings;
    // With a value for Re: the frequencies where |Z| falls to sqrt(Rmax·Re), and the peak's symmetry.
    std::optional<std::string> f1;
    std::optional<std::string> f2;
    std::optional<std::string> symmetry;  // sqrt(F1·F2)/Fs to 0.001
    bool asymmetric = false;              // symmetry far enough from 1 to warn
};

// Reads the file's bytes and finds its resonance; throws curve::CurveError with what is wrong and
// what to do.
CurveReading ReadCurveFile(std::string_view bytes);

// Finds F1, F2 and the symmetry for the value of Re; throws curve::CurveError, also where F1 or F2
// would show the same text as Fs.
void AddBandwidth(CurveReading& reading, double re);

// The warning line for an asymmetric peak: its symmetry, and what may have caused it.
std::string AsymmetryWarning(const CurveReading& reading);

}  // namespace outcome

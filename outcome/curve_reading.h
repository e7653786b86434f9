// What a measurement file gives the fields of a page, as the texts a user would type in the current
// decimal mark: Fs and Rmax, and where the Re field holds a number also F1 and F2.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "curve/curve_analysis.h"
#include "curve/impedance_curve.h"

namespace outcome {

struct CurveReading {
    curve::ImpedanceCurve curve;
    curve::CurveAnalysis found;  // what the reading found, for the plot
    std::string fs;            // to 0.01 Hz
    std::string rmax;          // to 0.001 ohm
    // With a number for Re: the frequencies where |Z| falls to sqrt(Rmax·Re), and the peak's symmetry.
    std::optional<std::string> f1;
    std::optional<std::string> f2;
    std::optional<std::string> symmetry;  // sqrt(F1·F2)/Fs to 0.001
    bool asymmetric = false;              // symmetry far enough from 1 to warn
};

// Reads the file's bytes. `reText` is the Re field's text: where it holds no number, only Fs and Rmax
// are read. Throws curve::CurveError with what is wrong and what to do.
CurveReading ReadCurveForFields(std::string_view bytes, std::string_view reText);

// The file's curve with its Fs and Rmax; throws curve::CurveError.
CurveReading ReadResonance(std::string_view bytes);

// Adds F1, F2 and the symmetry for the value of Re; throws curve::CurveError.
void ReadBandwidth(CurveReading& reading, double re);

// The value of a field's text as a calculation takes it, or nullopt where it holds no number.
std::optional<double> FieldValue(std::string_view text);

// The warning line for an asymmetric peak: its symmetry, and what may have caused it.
std::string AsymmetryWarning(const CurveReading& reading);

}  // namespace outcome

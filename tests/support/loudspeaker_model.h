// The impedance of a loudspeaker driver from its small-signal parameters, sampled on a frequency
// grid, and written as the text files measurement programs write, for the curve tests and benchmarks.
#pragma once

#include <complex>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "curve/impedance_curve.h"

namespace loudspeaker_model {

// Z(f) = Re + Zcoil(f) + Zmot(f), Zmot the parallel Res, Lces, Cmes with ωs² = 1/(Lces·Cmes),
// Qes = ωs·Cmes·Re and Qms = ωs·Cmes·Res; Zcoil = jω(Le + Leb) + (Ke·√(jω) ∥ Rss), the plain
// inductance Le beside the semi-inductance model of a voice coil whose eddy currents Rss shunt.
struct Driver {
    double fs;  // Hz
    double qms;
    double qes;
    double re;  // ohms
    double le;  // henries
    // The semi-inductance; zero is none: no blocked inductance, no semi-inductance, no shunt (Ke√(jω) alone).
    double leb = 0;  // henries
    double ke = 0;   // H/√s
    double rss = 0;  // ohms
};

std::complex<double> Impedance(const Driver& driver, double frequency);

// The peak of the motional impedance, Re + Res, which |Z| reaches at fs when Le is zero.
double ModelRmax(const Driver& driver);

// The same driver with `addedMass` on a cone of moving mass `mms` (same units): Fs falls by
// sqrt(Mms/(Mms+M)), Qms and Qes rise by its inverse.
Driver WithAddedMass(const Driver& driver, double mms, double addedMass);

// The same driver in a closed box of volume Vas/alpha: Fs, Qms and Qes rise by sqrt(1+alpha).
Driver InClosedBox(const Driver& driver, double alpha);

// Frequencies from `low` up to `high`: `perOctave` to the octave, or `count` evenly spaced.
std::vector<double> LogGrid(double low, double high, int perOctave);
std::vector<double> LinearGrid(double low, double high, std::size_t count);
// `count` frequencies from `low` to `high` evenly spaced on a logarithmic axis.
std::vector<double> LogSpacedGrid(double low, double high, std::size_t count);

// The driver's curve on the grid, phase included; `noise` > 0 multiplies each Z by
// (1 + ε1 + jε2), ε Gaussian with that relative deviation, from the seed.
curve::ImpedanceCurve ModelCurve(const Driver& driver, const std::vector<double>& frequencies, double noise = 0,
                                 std::uint32_t seed = 1);

// The text shapes of measurement files.
enum class FileShape {
    TabRadians,        // "Freq\tZ_abs\tZ_rad" header, tabs, phase in radians
    SpaceDegrees,      // "Freq(Hz) Impedance(ohm) Phase(deg)" header, spaces
    CommentedDegrees,  // "*" and "#" comment lines, tab and space separated, degrees
    SemicolonComma,    // ';' separated, decimal commas
    CommaPoint,        // ',' separated, decimal points
    TabComma,          // tabs, decimal commas
    MagnitudeOnly,     // two columns, no phase
    ReImSpaces,        // "Freq(Hz) Re(Ohm) Im(Ohm)" header, spaces, the real and imaginary parts of Z
    RsXsCommas,        // "Frequency (Hz),Rs (Ohm),Xs (Ohm)" header, commas
    FiveColumns,       // "Frequency,Real,Imag,Magnitude,Phase" header, commas
    KilohertzTabs,     // "Freq[kHz]\t|Z|\tPhase" header, tabs, frequencies in kHz
    KilohertzSpaced,   // "Frequency (kHz) Impedance (Ohm) Phase (deg)" header, spaces
    CrCrLf,            // "Freq Z Phase" header, lines ended by CR CR LF
    MatlabComments,    // "%" comment lines before and among the data, tabs
    RadianInAComment,  // "* Driver: Radian 475" above the header "Freq(Hz) Z(Ohm) Phase(degrees)"
    Utf16Unmarked,     // "Freq Z Phase" header, tabs, UTF-16 LE without a byte-order mark, CR LF
};

// The curve as a file of that shape, numbers with `digits` significant digits, LF line ends unless
// the shape has others.
std::string WriteCurveFile(const curve::ImpedanceCurve& curve, FileShape shape, int digits = 10);

// The committed fixture files (tests/curve/files): one driver in free air, with an added mass, and in
// a closed box, on a 1/24-octave grid from 10 Hz to 20 kHz, without inductance or noise; the free-air
// curve also as real and imaginary parts and in kHz.
constexpr Driver kFixtureDriver{42.0, 4.5, 0.45, 6.2, 0.0};
constexpr double kFixtureMms = 20.0;       // grams
constexpr double kFixtureAddedMass = 8.0;  // grams
constexpr double kFixtureBoxAlpha = 2.0;   // Vas/Vb

struct FixtureFile {
    std::string name;
    Driver driver;
    std::string text;
};
std::vector<FixtureFile> FixtureFiles();

// The driver in a vented box of volume Vas/alpha tuned to `fb`: the box's compliance and the port's
// mass, in series across the motional impedance, pull |Z| down to Re at fb between two peaks.
std::complex<double> VentedBoxImpedance(const Driver& driver, double alpha, double fb, double frequency);

// The driver behind a capacitor of `farads` in series, as a tweeter with its protection capacitor.
std::complex<double> SeriesCapacitorImpedance(const Driver& driver, double farads, double frequency);

// Any impedance on the grid, phase included, without noise.
curve::ImpedanceCurve SampledCurve(const std::function<std::complex<double>(double)>& impedance,
                                   const std::vector<double>& frequencies);

}  // namespace loudspeaker_model

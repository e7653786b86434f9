// Writes the README's example plot: a model driver's impedance curve with phase and the reading the
// program makes of it, numbers with a decimal comma. Usage: make_curve_plot_example OUTPUT.svg
#include <cmath>
#include <complex>
#include <fstream>
#include <iostream>

#include "curve/resonance.h"
#include "plot/curve_plot.h"

namespace {

// Z = Re + jωLe + the parallel Res, Lces, Cmes of the motion, for a 6-ohm woofer with Fs 45 Hz.
constexpr double kPi = 3.14159265358979323846;
constexpr double kRe = 6.2;
constexpr double kLe = 0.25e-3;
constexpr double kFs = 45.0;
constexpr double kRes = 23.0;
constexpr double kQms = 5.0;

std::complex<double> Impedance(double frequency) {
    const double ws = 2 * kPi * kFs;
    const double cmes = kQms / (ws * kRes);
    const double lces = 1 / (ws * ws * cmes);
    const double w = 2 * kPi * frequency;
    const std::complex<double> motion =
        1.0 / (1.0 / kRes + 1.0 / std::complex<double>(0, w * lces) + std::complex<double>(0, w * cmes));
    return kRe + std::complex<double>(0, w * kLe) + motion;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_curve_plot_example OUTPUT.svg\n";
        return 64;
    }
    curve::ImpedanceCurve curve;
    curve.hasPhase = true;
    const int count = 400;
    for (int i = 0; i < count; ++i) {
        const double frequency = 10 * std::pow(2000.0, static_cast<double>(i) / (count - 1));
        const std::complex<double> z = Impedance(frequency);
        curve.points.push_back({frequency, std::abs(z), std::arg(z) * 180 / kPi});
    }
    // Read as the program reads a measurement file.
    const curve::Resonance resonance = curve::FindResonance(curve);
    const curve::CurveAnalysis reading{resonance, kRe, curve::FindBandwidth(curve, resonance, kRe)};

    std::ofstream out(argv[1], std::ios::binary);
    out << plot::CurvePlotSvg(curve, reading, ",");
    out.close();
    if (!out) {
        std::cerr << "make_curve_plot_example: cannot write " << argv[1] << "\n";
        return 74;
    }
    return 0;
}

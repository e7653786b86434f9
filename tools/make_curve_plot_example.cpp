// Writes the README's example plot: a model driver's impedance curve with phase and the reading the
// program makes of it, numbers with a decimal comma. Usage: make_curve_plot_example OUTPUT.svg
#include <fstream>
#include <iostream>

#include "curve/resonance.h"
#include "plot/curve_plot.h"
#include "tests/support/loudspeaker_model.h"

namespace {

// A 6-ohm woofer: Re 6.2 Ω, Le 0.25 mH, Fs 45 Hz, Qms 5 and a motional peak Res of 23 Ω above Re,
// so Qes = Qms·Re/Res.
constexpr double kRe = 6.2;
constexpr loudspeaker_model::Driver kWoofer{45.0, 5.0, 5.0 * kRe / 23.0, kRe, 0.25e-3};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_curve_plot_example OUTPUT.svg\n";
        return 64;
    }
    const curve::ImpedanceCurve curve =
        loudspeaker_model::ModelCurve(kWoofer, loudspeaker_model::LogSpacedGrid(10, 20000, 400));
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

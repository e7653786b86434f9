// A model of the driver fitted to its whole impedance curve, the check on the three-point reading:
// Z(f) = Re + Zcoil(f) + Zmot(f), Zmot the parallel Res, Lces, Cmes of the moving system and Zcoil
// the semi-inductance model of the voice coil that box-design programs import.
#pragma once

#include <complex>
#include <optional>

#include "impedance_curve.h"
#include "resonance.h"

namespace curve {

// Zcoil = jω·Leb + (Ke·√(jω) ∥ Rss): the blocked inductance in series with a semi-inductance that the
// eddy-current losses Rss shunt.
struct CoilModel {
    double leb;  // H
    double ke;   // H/√s (sH^0.5)
    double rss;  // ohms
};

struct DriverModel {
    double re;  // ohms
    double fs;  // Hz
    double qms;
    double qes;
    CoilModel coil;
};

std::complex<double> DriverModelImpedance(const DriverModel& model, double frequency);

struct DriverFit {
    DriverModel model;
    double qts;
    // rms over the fitted points of |Zmeasured − Zmodel| / |Zmodel|, as a fraction; for a curve
    // without phase, of ||Zmeasured| − |Zmodel|| / |Zmodel|.
    double residual;
    bool reFitted;  // Re was estimated by the fit, not given
};

// Fits the model from Fs/4 to 10·Fs of the resonance (the whole curve where it is narrower), on at
// most about 400 log-spaced points: to the complex impedance where the curve has a phase, to |Z|
// where it has not. With `re`, Re is held at it; without, the fit estimates it too.
// Throws CurveError, saying why, where `re` is not above zero and below Rmax, the band holds fewer
// than two points per fitted parameter, or no finite model fits.
DriverFit FitDriver(const ImpedanceCurve& curve, const Resonance& resonance, std::optional<double> re);

}  // namespace curve

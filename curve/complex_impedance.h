// A measured point's impedance as a complex number, from its magnitude and phase in degrees, and the
// reverse, by the same operations in every build (native, x87, arm64, WebAssembly), so that what is
// computed from it shows the same digits everywhere.
#pragma once

#include <complex>

#include "impedance_curve.h"

namespace curve {

// cos and sin of an angle in degrees, from the four basic operations only: a library's sine may
// differ in its last bit from one C library to the next.
struct UnitPhasor {
    double cosine;
    double sine;
};
UnitPhasor PhasorOfDegrees(double degrees);

// |Z|·(cos φ + j sin φ); the point must have a phase.
std::complex<double> ComplexImpedance(const CurvePoint& point);

// |Z| and the phase in degrees, (−180°, 180°] as atan2 gives it, of real + j·imaginary: a C library's
// hypot and atan2 may differ in their last bit from one library to the next.
struct PolarImpedance {
    double magnitude;
    double degrees;
};
PolarImpedance PolarOfComplex(double real, double imaginary);

}  // namespace curve

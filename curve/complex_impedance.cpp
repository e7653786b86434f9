#include "complex_impedance.h"

#include <cmath>

namespace curve {

namespace {
constexpr double kRadiansPerDegree = 0.017453292519943295;

// Taylor series to the 15th and 16th power, enough for |x| ≤ π/4 to within an ulp.
double SineNearZero(double x) {
    const double x2 = x * x;
    return x * (1 - x2 / 6 * (1 - x2 / 20 * (1 - x2 / 42 * (1 - x2 / 72 * (1 - x2 / 110 * (1 - x2 / 156 * (1 - x2 / 210)))))));
}
double CosineNearZero(double x) {
    const double x2 = x * x;
    return 1 - x2 / 2 * (1 - x2 / 12 * (1 - x2 / 30 * (1 - x2 / 56 * (1 - x2 / 90 * (1 - x2 / 132 * (1 - x2 / 182 * (1 - x2 / 240)))))));
}
}  // namespace

UnitPhasor PhasorOfDegrees(double degrees) {
    // Whole quarter turns are exact in degrees; only the rest, within ±45°, goes through the series.
    const double turns = std::nearbyint(degrees / 90);
    const double rest = (degrees - turns * 90) * kRadiansPerDegree;
    const double s = SineNearZero(rest), c = CosineNearZero(rest);
    switch (static_cast<long long>(std::fmod(turns, 4) + 4) % 4) {
    case 0: return {c, s};
    case 1: return {-s, c};
    case 2: return {-c, -s};
    default: return {s, -c};
    }
}

std::complex<double> ComplexImpedance(const CurvePoint& point) {
    const UnitPhasor phasor = PhasorOfDegrees(point.phase);
    return {point.magnitude * phasor.cosine, point.magnitude * phasor.sine};
}

}  // namespace curve

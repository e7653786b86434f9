#include "complex_impedance.h"

#include <cmath>

namespace curve {

namespace {
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kSqrt3 = 1.7320508075688772;
constexpr double kTan15Degrees = 0.2679491924311227;  // 2 − √3

// Taylor series to the 15th and 16th power, enough for |x| ≤ π/4 to within an ulp.
double SineNearZero(double x) {
    const double x2 = x * x;
    return x * (1 - x2 / 6 * (1 - x2 / 20 * (1 - x2 / 42 * (1 - x2 / 72 * (1 - x2 / 110 * (1 - x2 / 156 * (1 - x2 / 210)))))));
}
double CosineNearZero(double x) {
    const double x2 = x * x;
    return 1 - x2 / 2 * (1 - x2 / 12 * (1 - x2 / 30 * (1 - x2 / 56 * (1 - x2 / 90 * (1 - x2 / 132 * (1 - x2 / 182 * (1 - x2 / 240)))))));
}
// Taylor series to the 29th power, enough for |t| ≤ tan 15° to within an ulp.
double ArctangentNearZero(double t) {
    const double t2 = t * t;
    double sum = 1.0 / 29;
    for (int k = 13; k >= 0; --k) sum = 1.0 / (2 * k + 1) - t2 * sum;
    return t * sum;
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

PolarImpedance PolarOfComplex(double real, double imaginary) {
    const double x = std::fabs(real), y = std::fabs(imaginary);
    const double larger = std::fmax(x, y), smaller = std::fmin(x, y);
    if (larger == 0) return {0, std::copysign(std::signbit(real) ? 180 : 0, imaginary)};
    const double ratio = smaller / larger;
    // The angle of the ratio, within 0..45°: above 15° as 30° + atan((r·√3 − 1)/(√3 + r)).
    double degrees = ratio > kTan15Degrees
                         ? 30 + ArctangentNearZero((ratio * kSqrt3 - 1) / (kSqrt3 + ratio)) * kDegreesPerRadian
                         : ArctangentNearZero(ratio) * kDegreesPerRadian;
    if (y > x) degrees = 90 - degrees;
    if (std::signbit(real)) degrees = 180 - degrees;
    return {larger * std::sqrt(1 + ratio * ratio), std::copysign(degrees, imaginary)};
}

}  // namespace curve

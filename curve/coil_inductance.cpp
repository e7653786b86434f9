#include "coil_inductance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "complex_impedance.h"

namespace curve {

namespace {
// ln x for a finite x above zero by square roots and the four basic operations, so that every build
// interpolates alike: halved by square roots to within 1 % of 1, then 2·artanh((x−1)/(x+1)).
double NaturalLogarithm(double x) {
    const bool below = x < 1;
    if (below) x = 1 / x;
    int halvings = 0;
    for (; x > 1.01; ++halvings) x = std::sqrt(x);
    const double u = (x - 1) / (x + 1), u2 = u * u;
    const double logarithm = std::ldexp(2 * u * (1 + u2 * (1.0 / 3 + u2 * (1.0 / 5 + u2 / 7))), halvings);
    return below ? -logarithm : logarithm;
}
}  // namespace

std::optional<double> InductanceAt(const ImpedanceCurve& curve, double frequency) {
    const std::vector<CurvePoint>& points = curve.points;
    if (!curve.hasPhase || points.empty() || frequency < points.front().frequency ||
        frequency > points.back().frequency)
        return std::nullopt;
    const auto above = std::lower_bound(points.begin(), points.end(), frequency,
                                        [](const CurvePoint& point, double f) { return point.frequency < f; });
    double reactance = ComplexImpedance(*above).imag();
    if (above->frequency != frequency) {
        const CurvePoint& below = *(above - 1);
        const double t = NaturalLogarithm(frequency / below.frequency) / NaturalLogarithm(above->frequency / below.frequency);
        reactance = ComplexImpedance(below).imag() * (1 - t) + reactance * t;
    }
    return reactance / (2 * std::numbers::pi * frequency);
}

}  // namespace curve

#include "coil_inductance.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "complex_impedance.h"

namespace curve {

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
        const double t = std::log(frequency / below.frequency) / std::log(above->frequency / below.frequency);
        reactance = ComplexImpedance(below).imag() * (1 - t) + reactance * t;
    }
    return reactance / (2 * std::numbers::pi * frequency);
}

}  // namespace curve

#include "resonance.h"

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace curve {

namespace {

// A peak stands out when its prominence is at least this part of the curve's lowest |Z|: far above
// a resistor's noise, far below any loudspeaker's Rmax/Re - 1.
constexpr double kMinProminence = 0.1;

constexpr double kNone = std::numeric_limits<double>::infinity();

// std::fmin and std::fmax (a NaN counts as missing) written out, for loops where a library call per
// point costs more than the loop's own work.
double Min(double a, double b) { return std::isnan(a) || b < a ? b : a; }
double Max(double a, double b) { return std::isnan(a) || b > a ? b : a; }

// For every point, the lowest point between it and the nearest higher point on its left (or the
// start), exclusive; kNone where there is none. One pass with a stack of ever higher points.
std::vector<double> LeftBases(const std::vector<double>& heights) {
    struct Entry {
        double height;
        double gapLowest;  // the lowest point between the entry below and this one
    };
    std::vector<Entry> stack;
    std::vector<double> bases(heights.size(), kNone);
    for (std::size_t i = 0; i < heights.size(); ++i) {
        double lowest = kNone;
        while (!stack.empty() && stack.back().height <= heights[i]) {
            lowest = Min(lowest, Min(stack.back().height, stack.back().gapLowest));
            stack.pop_back();
        }
        bases[i] = lowest;
        stack.push_back({heights[i], lowest});
    }
    return bases;
}

struct Peak {
    std::size_t first;  // the peak's plateau, first..last
    std::size_t last;
    double prominence;  // its height above the higher of its two bases
    bool spike;         // one sample, both neighbours below the middle of its prominence
    bool broad;         // three samples or more above the middle of its prominence
};

bool StandsOut(double prominence, double lowest) { return prominence >= kMinProminence * lowest; }

// √(a·b) for a, b > 0; the roots are taken apart only where the product overflows (a peak near the
// largest double), so that every ordinary value keeps its bits.
double GeometricMean(double a, double b) {
    const double product = a * b;
    return std::isfinite(product) ? std::sqrt(product) : std::sqrt(a) * std::sqrt(b);
}

// log(a / b) for a, b > 0, also where the quotient leaves the double range.
double LogRatio(double a, double b) {
    const double ratio = a / b;
    return std::isfinite(ratio) && ratio > 0 ? std::log(ratio) : std::log(a) - std::log(b);
}

// The vertex of the parabola through the peak point and its two neighbours, on a log-frequency axis.
Resonance RefineByParabola(const std::vector<CurvePoint>& points, std::size_t peak) {
    const double x0 = std::log(points[peak - 1].frequency);
    const double x1 = std::log(points[peak].frequency);
    const double x2 = std::log(points[peak + 1].frequency);
    const double y0 = points[peak - 1].magnitude;
    const double y1 = points[peak].magnitude;
    const double y2 = points[peak + 1].magnitude;
    const double slope01 = (y1 - y0) / (x1 - x0);
    const double slope12 = (y2 - y1) / (x2 - x1);
    const double curvature = (slope12 - slope01) / (x2 - x0);
    if (!(curvature < 0)) return {points[peak].frequency, y1};
    const double x = std::fmin(std::fmax((x0 + x1) / 2 - slope01 / (2 * curvature), x0), x2);
    const double y = y0 + slope01 * (x - x0) + curvature * (x - x0) * (x - x1);
    // A peak near the largest double, on points close together, overflows the parabola: the peak
    // point stands for it then.
    if (!std::isfinite(y)) return {points[peak].frequency, y1};
    const double fs = std::fmin(std::fmax(std::exp(x), points[peak - 1].frequency), points[peak + 1].frequency);
    return {fs, std::fmax(y, y1)};
}

// Every peak inside the curve: a plateau with lower points on both sides, however small.
std::vector<Peak> InteriorPeaks(const std::vector<double>& heights, const std::vector<double>& leftBases,
                                const std::vector<double>& rightBases) {
    const std::size_t n = heights.size();
    std::vector<Peak> peaks;
    for (std::size_t first = 1; first + 1 < n; ++first) {
        if (!(heights[first - 1] < heights[first])) continue;
        std::size_t last = first;
        while (last + 1 < n && heights[last + 1] == heights[first]) ++last;
        if (last + 1 < n && heights[last + 1] < heights[last]) {
            const double prominence = heights[first] - Max(leftBases[first], rightBases[n - 1 - last]);
            const double middle = heights[first] - prominence / 2;
            // Counting stops at three, so that each peak costs a few steps however wide it is.
            std::size_t above = last - first + 1;
            for (std::size_t i = first; above < 3 && i > 0 && heights[i - 1] > middle; --i) ++above;
            for (std::size_t i = last; above < 3 && i + 1 < n && heights[i + 1] > middle; ++i) ++above;
            const bool spike = first == last && heights[first - 1] < middle && heights[last + 1] < middle;
            peaks.push_back({first, last, prominence, spike, above >= 3});
        }
        first = last;
    }
    return peaks;
}

struct PeakChoice {
    std::size_t index;  // the sample the reading refines
    Resonance doubts;   // only its warnings' data
};

// The peak that stands out of the curve with what casts doubt on it, or the error that says why
// there is none.
PeakChoice ChoosePeak(const std::vector<CurvePoint>& points) {
    const std::size_t n = points.size();
    if (n < 3) throw CurveError("На кривой меньше трёх точек; измерьте кривую на большем числе частот.");
    std::vector<double> heights(n);
    for (std::size_t i = 0; i < n; ++i) heights[i] = points[i].magnitude;
    const std::vector<double> leftBases = LeftBases(heights);
    std::vector<double> reversed(heights.rbegin(), heights.rend());
    const std::vector<double> rightBases = LeftBases(reversed);
    const auto rightBase = [&](std::size_t i) { return rightBases[n - 1 - i]; };
    double lowest = kNone;
    for (const double height : heights) lowest = Min(lowest, height);

    const std::vector<Peak> peaks = InteriorPeaks(heights, leftBases, rightBases);
    double broadest = -kNone;  // the prominence of the most prominent broad peak that stands out
    for (const Peak& peak : peaks)
        if (peak.broad && StandsOut(peak.prominence, lowest)) broadest = Max(broadest, peak.prominence);
    const auto skipped = [&](const Peak& peak) { return peak.spike && broadest >= peak.prominence / 2; };
    const Peak* best = nullptr;
    for (const Peak& peak : peaks)
        if (!skipped(peak) && (!best || peak.prominence > best->prominence)) best = &peak;
    const bool found = best && StandsOut(best->prominence, lowest);

    // A curve that falls from its first point: a series capacitor, a box, or a measurement begun
    // above the resonance.
    std::size_t startEnd = 0;
    while (startEnd + 1 < n && heights[startEnd + 1] == heights[0]) ++startEnd;
    const double startProminence = heights[0] - rightBase(startEnd);
    const bool risesToStart =
        startEnd + 1 < n && heights[startEnd + 1] < heights[0] && StandsOut(startProminence, lowest);
    if (!found && risesToStart)
        throw CurveError(
            "Кривая поднимается к своей первой точке, а резонансного пика на ней нет: измерение начато выше "
            "резонанса, последовательно с динамиком включён конденсатор или динамик в ящике; измерьте его без "
            "конденсатора, в воздухе и с более низких частот.");
    if (!found) {
        // Without a peak inside the range, a curve that rises to its end was measured below the resonance.
        std::size_t endStart = n - 1;
        while (endStart > 0 && heights[endStart - 1] == heights[n - 1]) --endStart;
        if (endStart > 0 && heights[endStart - 1] < heights[n - 1] &&
            StandsOut(heights[n - 1] - leftBases[endStart], lowest))
            throw CurveError("Пик кривой в её последней точке; измерьте до более высоких частот.");
        throw CurveError("На кривой нет резонансного пика; проверьте, что измерен динамик, а не резистор.");
    }

    PeakChoice choice{(best->first + best->last) / 2, {}};
    const double mattering = best->prominence / 2;
    choice.doubts.risesToLowEnd = risesToStart && startProminence >= mattering;
    for (const Peak& peak : peaks) {
        if (&peak == best || !(peak.prominence >= mattering)) continue;
        const CurvePoint& top = points[(peak.first + peak.last) / 2];
        (skipped(peak) ? choice.doubts.skippedSpikes : choice.doubts.otherPeaks).Add(top);
    }
    return choice;
}

// Where the phase falls through zero on the peak (above its half height), nearest to the peak point,
// interpolated on a log-frequency axis; none where the phase does not cross there.
std::optional<double> PhaseZeroCrossing(const std::vector<CurvePoint>& points, std::size_t peak) {
    double lowest = kNone;
    for (const CurvePoint& point : points) lowest = Min(lowest, point.magnitude);
    const double halfHeight = (points[peak].magnitude + lowest) / 2;
    std::size_t first = peak;
    std::size_t last = peak;
    while (first > 0 && points[first - 1].magnitude > halfHeight) --first;
    while (last + 1 < points.size() && points[last + 1].magnitude > halfHeight) ++last;
    std::optional<double> fs;
    double nearest = kNone;
    for (std::size_t k = first; k < last; ++k) {
        const CurvePoint& below = points[k];
        const CurvePoint& above = points[k + 1];
        if (!(below.phase >= 0 && above.phase < 0)) continue;
        const double distance = std::fabs(static_cast<double>(k) + 0.5 - static_cast<double>(peak));
        if (distance >= nearest) continue;
        nearest = distance;
        const double t = below.phase / (below.phase - above.phase);
        const double x = std::log(below.frequency) + t * (std::log(above.frequency) - std::log(below.frequency));
        fs = std::fmin(std::fmax(std::exp(x), below.frequency), above.frequency);
    }
    return fs;
}

}  // namespace

Resonance FindResonance(const ImpedanceCurve& curve) {
    const std::vector<CurvePoint>& points = curve.points;
    const PeakChoice choice = ChoosePeak(points);
    const std::size_t peak = choice.index;
    Resonance resonance = choice.doubts;
    const Resonance refined = RefineByParabola(points, peak);
    resonance.fs = refined.fs;
    resonance.rmax = refined.rmax;
    if (curve.hasPhase) {
        if (const std::optional<double> fs = PhaseZeroCrossing(points, peak)) resonance.fs = *fs;
    }
    return resonance;
}

Bandwidth FindBandwidth(const ImpedanceCurve& curve, const Resonance& resonance, double re) {
    if (!(re > 0 && re < resonance.rmax)) throw CurveError("Re должно быть больше нуля и меньше Rmax; проверьте Re.");
    const std::vector<CurvePoint>& points = curve.points;
    const double rx = GeometricMean(resonance.rmax, re);
    // Walks from the peak (fs, rmax) outward to the first point at or below Rx and interpolates the
    // crossing on a log-frequency axis between it and the point before it.
    const auto crossing = [&](double fromFrequency, double fromMagnitude, const CurvePoint& to) {
        const double t = LogRatio(fromMagnitude, rx) / LogRatio(fromMagnitude, to.magnitude);
        const double x = std::log(fromFrequency) + t * (std::log(to.frequency) - std::log(fromFrequency));
        const double low = std::fmin(fromFrequency, to.frequency);
        const double high = std::fmax(fromFrequency, to.frequency);
        return std::fmin(std::fmax(std::exp(x), low), high);
    };

    std::size_t above = 0;  // the first point above fs
    while (above < points.size() && points[above].frequency <= resonance.fs) ++above;

    std::optional<double> f1;
    double frequency = resonance.fs;
    double magnitude = resonance.rmax;
    for (std::size_t i = above; i-- > 0;) {
        if (points[i].frequency == resonance.fs) continue;
        if (points[i].magnitude <= rx) {
            f1 = crossing(frequency, magnitude, points[i]);
            break;
        }
        frequency = points[i].frequency;
        magnitude = points[i].magnitude;
    }
    // Below a curve that climbs to its first point, lower frequencies only climb higher.
    if (!f1 && resonance.risesToLowEnd)
        throw CurveError(
            "Кривая не опускается до Rx ниже резонанса: она поднимается к своей первой точке (конденсатор "
            "последовательно с динамиком, ящик?); измерьте динамик без конденсатора, в воздухе.");
    if (!f1) throw CurveError("Кривая не опускается до Rx ниже резонанса; измерьте с более низких частот.");

    std::optional<double> f2;
    frequency = resonance.fs;
    magnitude = resonance.rmax;
    for (std::size_t i = above; i < points.size(); ++i) {
        if (points[i].magnitude <= rx) {
            f2 = crossing(frequency, magnitude, points[i]);
            break;
        }
        frequency = points[i].frequency;
        magnitude = points[i].magnitude;
    }
    if (!f2) throw CurveError("Кривая не опускается до Rx выше резонанса; измерьте до более высоких частот.");
    // Frequencies closer than a double tells apart leave F1 or F2 on Fs itself, with no band to divide by.
    if (!(*f1 < resonance.fs && resonance.fs < *f2))
        throw CurveError(
            "Частоты точек у резонанса почти совпадают: F1 и F2 не отличить от Fs; проверьте столбец частот.");
    return {rx, *f1, *f2};
}

double PeakSymmetry(const Resonance& resonance, const Bandwidth& bandwidth) {
    return GeometricMean(bandwidth.f1, bandwidth.f2) / resonance.fs;
}

bool PeakLeans(double symmetry) { return std::abs(symmetry - 1) > kSymmetryTolerance; }

}  // namespace curve

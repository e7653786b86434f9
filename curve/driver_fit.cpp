#include "driver_fit.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include <unsupported/Eigen/LevenbergMarquardt>

#include "complex_impedance.h"

namespace curve {

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The fitted band, in parts of Fs, and the least ratio between neighbouring fitted points:
// 1.0093^400 ≈ 40, so that about 400 points cover the band of a dense curve.
constexpr double kBandLow = 0.25;
constexpr double kBandHigh = 10;
constexpr double kPointRatio = 1.0093;

// Each start of the fit stops after this many evaluations of the model on the band; on model curves a
// start converges within a few dozen.
constexpr int kMaxEvaluations = 100;

// What a step to a model that is not finite costs: far beyond any real residual, so the step is refused.
constexpr double kRefusedResidual = 1e100;

// Complex arithmetic written out: a library's complex division scales its operands in ways of its
// own, and the model must give the same bits in every build.
struct Complex {
    double re;
    double im;
};
Complex operator+(Complex a, Complex b) { return {a.re + b.re, a.im + b.im}; }
Complex operator-(Complex a, Complex b) { return {a.re - b.re, a.im - b.im}; }
Complex operator*(Complex a, Complex b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }
Complex operator*(double s, Complex a) { return {s * a.re, s * a.im}; }
double SquaredMagnitude(Complex a) { return a.re * a.re + a.im * a.im; }
Complex Reciprocal(Complex a) {
    const double squared = SquaredMagnitude(a);
    return {a.re / squared, -a.im / squared};
}
constexpr Complex kOnePlusJ{1, 1};

// The model's parameters in the order of the fit's unknowns; Re last, fitted only when not given.
enum Parameter : std::size_t { kFs, kQms, kQes, kLeb, kKe, kRss, kRe, kParameters };
using Values = std::array<double, kParameters>;
using Slopes = std::array<Complex, kParameters>;  // ∂Z/∂ each parameter

// A frequency and what the model needs of it, with the measured impedance there.
struct FitPoint {
    double frequency;
    double omega;
    double halfOmegaRoot;  // √(ω/2): √(jω) = √(ω/2)·(1 + j)
    Complex measured;      // zero where the curve has no phase
    double magnitude;      // measured |Z|
};

FitPoint PointAt(double frequency) {
    const double omega = kTwoPi * frequency;
    return {frequency, omega, std::sqrt(omega * 0.5), {0, 0}, 0};
}

FitPoint MeasuredPoint(const CurvePoint& point, bool hasPhase) {
    FitPoint fitPoint = PointAt(point.frequency);
    if (hasPhase) {
        const std::complex<double> z = ComplexImpedance(point);
        fitPoint.measured = {z.real(), z.imag()};
    }
    fitPoint.magnitude = point.magnitude;
    return fitPoint;
}

// Z at the point, and where `slopes` is given, its derivatives by each parameter.
Complex ModelAt(const Values& v, const FitPoint& point, Slopes* slopes) {
    // Zmot = Res / (1 + jx), x = Qms·(f/fs − fs/f).
    const double detuning = point.frequency / v[kFs] - v[kFs] / point.frequency;
    const Complex inverseDamping = Reciprocal({1, v[kQms] * detuning});
    const double res = v[kRe] * v[kQms] / v[kQes];
    const Complex motional = res * inverseDamping;

    // Ke·√(jω) ∥ Rss, a short where both are zero.
    const Complex semi = (v[kKe] * point.halfOmegaRoot) * kOnePlusJ;
    const Complex loop = semi + Complex{v[kRss], 0};
    const Complex inverseLoop = loop.re != 0 || loop.im != 0 ? Reciprocal(loop) : Complex{0, 0};
    const Complex shunted = v[kRss] * (semi * inverseLoop);

    const Complex z = Complex{v[kRe], point.omega * v[kLeb]} + shunted + motional;
    if (slopes != nullptr) {
        Slopes& s = *slopes;
        // ∂Zmot/∂x = −j·Zmot/(1 + jx)
        const Complex byX = Complex{0, -1} * (motional * inverseDamping);
        const double xByFs = -v[kQms] * (point.frequency / v[kFs] + v[kFs] / point.frequency) / v[kFs];
        s[kFs] = xByFs * byX;
        s[kQms] = (1 / v[kQms]) * motional + detuning * byX;
        s[kQes] = (-1 / v[kQes]) * motional;
        s[kLeb] = {0, point.omega};
        const Complex inverseLoopSquared = inverseLoop * inverseLoop;
        s[kKe] = (v[kRss] * v[kRss] * point.halfOmegaRoot) * (kOnePlusJ * inverseLoopSquared);
        s[kRss] = (semi * semi) * inverseLoopSquared;
        s[kRe] = Complex{1, 0} + (1 / v[kRe]) * motional;
    }
    return z;
}

// The residuals of the model on the band, relative to the measured |Z|: the real and imaginary parts
// of the difference where the curve has a phase, the difference of |Z| where not. The unknowns are
// the square roots of the parameters in units of their start values, so every parameter stays positive.
class ModelResiduals : public Eigen::DenseFunctor<double> {
public:
    ModelResiduals(const std::vector<FitPoint>& points, bool complex, const Values& start, bool fitRe)
        : DenseFunctor(fitRe ? kParameters : kRe, static_cast<int>(points.size() * (complex ? 2 : 1))),
          points_(points),
          complex_(complex),
          start_(start) {}

    Values ValuesOf(const InputType& x) const {
        Values v = start_;
        for (int k = 0; k < inputs(); ++k) v[k] = start_[k] * x[k] * x[k];
        return v;
    }

    int operator()(const InputType& x, ValueType& residuals) const {
        const Values v = ValuesOf(x);
        for (std::size_t i = 0; i < points_.size(); ++i) {
            const FitPoint& point = points_[i];
            const Complex z = ModelAt(v, point, nullptr);
            if (complex_) {
                residuals[2 * i] = (point.measured.re - z.re) / point.magnitude;
                residuals[2 * i + 1] = (point.measured.im - z.im) / point.magnitude;
            } else {
                residuals[i] = (point.magnitude - std::sqrt(SquaredMagnitude(z))) / point.magnitude;
            }
        }
        if (!residuals.allFinite()) residuals.setConstant(kRefusedResidual);
        return 0;
    }

    // A Jacobian that is not finite stops this start of the fit.
    int df(const InputType& x, JacobianType& jacobian) const {
        const Values v = ValuesOf(x);
        Slopes slopes;
        for (std::size_t i = 0; i < points_.size(); ++i) {
            const FitPoint& point = points_[i];
            const Complex z = ModelAt(v, point, &slopes);
            const double zMagnitude = std::sqrt(SquaredMagnitude(z));
            for (int k = 0; k < inputs(); ++k) {
                // −∂value/∂x over the measured |Z|
                const double chain = -2 * start_[k] * x[k] / point.magnitude;
                const Complex slope = slopes[k];
                if (complex_) {
                    jacobian(2 * i, k) = chain * slope.re;
                    jacobian(2 * i + 1, k) = chain * slope.im;
                } else {
                    jacobian(i, k) = chain * (z.re * slope.re + z.im * slope.im) / zMagnitude;
                }
            }
        }
        return jacobian.allFinite() ? 0 : -1;
    }

private:
    const std::vector<FitPoint>& points_;
    bool complex_;
    Values start_;
};

// Samples of the band Fs/4..10·Fs, each at least kPointRatio above the one before.
std::vector<FitPoint> BandPoints(const ImpedanceCurve& curve, double fs) {
    const double high = kBandHigh * fs;
    std::vector<FitPoint> points;
    double next = kBandLow * fs;
    for (const CurvePoint& point : curve.points) {
        if (point.frequency < next) continue;
        if (point.frequency > high) break;
        points.push_back(MeasuredPoint(point, curve.hasPhase));
        next = point.frequency * kPointRatio;
    }
    return points;
}

// Where |Z| crosses `level` between two samples, on linear axes.
double Crossing(const CurvePoint& a, const CurvePoint& b, double level) {
    const double t = (a.magnitude - level) / (a.magnitude - b.magnitude);
    return a.frequency + t * (b.frequency - a.frequency);
}

// Qms and Qes from the width of the peak where |Z| falls to √(Rmax·Re), as read off the curve by
// hand; a fixed Qms where |Z| does not fall that far on either side within the curve.
void QFromPeakWidth(const ImpedanceCurve& curve, const Resonance& resonance, Values& v) {
    const double r0 = resonance.rmax / v[kRe];
    const double rx = std::sqrt(resonance.rmax * v[kRe]);
    const std::vector<CurvePoint>& points = curve.points;
    std::size_t above = 0;  // the first point above fs
    while (above < points.size() && points[above].frequency <= resonance.fs) ++above;
    double f1 = 0;
    for (std::size_t i = above; i >= 2; --i) {
        if (points[i - 1].magnitude > rx && points[i - 2].magnitude <= rx) {
            f1 = Crossing(points[i - 1], points[i - 2], rx);
            break;
        }
    }
    double f2 = 0;
    for (std::size_t i = above; i + 1 < points.size(); ++i) {
        if (points[i].magnitude > rx && points[i + 1].magnitude <= rx) {
            f2 = Crossing(points[i], points[i + 1], rx);
            break;
        }
    }
    v[kQms] = f1 > 0 && f2 > f1 ? std::sqrt(r0) * resonance.fs / (f2 - f1) : 5;
    v[kQes] = v[kQms] / (r0 - 1);
}

// Re (given, or the lowest |Z| below Fs), Fs and the Q factors as the three-point reading gives them;
// the coil is left to each start of the fit.
Values ReadingStart(const ImpedanceCurve& curve, const Resonance& resonance, std::optional<double> re) {
    Values v{};
    v[kFs] = resonance.fs;
    if (re) {
        v[kRe] = *re;
    } else {
        double lowest = resonance.rmax;
        for (const CurvePoint& point : curve.points) {
            if (point.frequency >= resonance.fs) break;
            if (point.magnitude < lowest) lowest = point.magnitude;
        }
        v[kRe] = lowest < resonance.rmax ? lowest : resonance.rmax / 2;
    }
    QFromPeakWidth(curve, resonance, v);
    return v;
}

// The coil's reactance at the top of the band: what the measured Z has there beyond Re and Zmot.
double TopReactance(const std::vector<FitPoint>& points, bool complex, const Values& reading) {
    const FitPoint& top = points.back();
    const Complex model = ModelAt(reading, top, nullptr);
    if (complex) return top.measured.im - model.im;
    const double squared = top.magnitude * top.magnitude - model.re * model.re;
    return (squared > 0 ? std::sqrt(squared) : 0) - model.im;
}

// How a start of the fit splits the coil's reactance at the top of the band: the blocked inductance's
// share, and the shunt as a multiple of the semi-inductance's |Z| there.
struct CoilSplit {
    double blockedShare;
    double shuntRatio;
};
constexpr std::array<CoilSplit, 3> kCoilSplits{{{0.2, 1}, {0.5, 3}, {0.05, 0.3}}};

Values WithCoil(Values v, const FitPoint& top, double reactance, const CoilSplit& split) {
    v[kLeb] = split.blockedShare * reactance / top.omega;
    v[kKe] = (1 - split.blockedShare) * reactance / top.halfOmegaRoot;
    v[kRss] = split.shuntRatio * v[kKe] * top.halfOmegaRoot;
    return v;
}

struct StartResult {
    Values values;
    double norm;  // of the residuals
};

// One start of Levenberg–Marquardt; where it has not converged within its evaluations its last step
// still counts, so that a curve no driver model follows (a box, two drivers) gets the residual that
// says so. None where the model left the finite values.
std::optional<StartResult> FitFrom(const std::vector<FitPoint>& points, bool complex, const Values& start, bool fitRe) {
    ModelResiduals residuals(points, complex, start, fitRe);
    Eigen::VectorXd x = Eigen::VectorXd::Ones(residuals.inputs());
    Eigen::LevenbergMarquardt<ModelResiduals> solver(residuals);
    solver.setMaxfev(kMaxEvaluations);
    solver.minimize(x);
    if (solver.info() == Eigen::InvalidInput || !(solver.fnorm() < kRefusedResidual)) return std::nullopt;
    return StartResult{residuals.ValuesOf(x), solver.fnorm()};
}

// The rms over the band of |Zmeasured − Zmodel| / |Zmodel|, or of the difference of |Z| where the
// curve has no phase.
double RelativeRmsError(const std::vector<FitPoint>& points, bool complex, const Values& v) {
    double sum = 0;
    for (const FitPoint& point : points) {
        const Complex z = ModelAt(v, point, nullptr);
        const double magnitudeError = point.magnitude - std::sqrt(SquaredMagnitude(z));
        sum += (complex ? SquaredMagnitude(point.measured - z) : magnitudeError * magnitudeError) / SquaredMagnitude(z);
    }
    return std::sqrt(sum / static_cast<double>(points.size()));
}

}  // namespace

std::complex<double> DriverModelImpedance(const DriverModel& model, double frequency) {
    const Values v{model.fs, model.qms, model.qes, model.coil.leb, model.coil.ke, model.coil.rss, model.re};
    const Complex z = ModelAt(v, PointAt(frequency), nullptr);
    return {z.re, z.im};
}

DriverFit FitDriver(const ImpedanceCurve& curve, const Resonance& resonance, std::optional<double> re) {
    if (!(std::isfinite(resonance.fs) && resonance.fs > 0 && std::isfinite(resonance.rmax) && resonance.rmax > 0))
        throw CurveError("Резонанс не найден: Fs и Rmax должны быть конечными числами больше нуля.");
    if (re && !(*re > 0 && *re < resonance.rmax))
        throw CurveError("Re должно быть больше нуля и меньше Rmax; проверьте Re.");
    const bool complex = curve.hasPhase;
    const bool fitRe = !re;
    const std::vector<FitPoint> points = BandPoints(curve, resonance.fs);
    const std::size_t needed = 2 * (fitRe ? kParameters : kRe);
    if (points.size() < needed)
        throw CurveError("От Fs/4 до 10·Fs на кривой " + std::to_string(points.size()) +
                         " точек, а модели динамика нужно не меньше " + std::to_string(needed) +
                         "; измерьте кривую на большем числе частот.");

    const Values reading = ReadingStart(curve, resonance, re);
    const double reactance = TopReactance(points, complex, reading);
    // A coil the curve hardly shows starts small: the fit may still find one.
    const double coilReactance = reactance > 0 ? reactance : 0.01 * reading[kRe];
    std::optional<StartResult> best;
    for (const CoilSplit& split : kCoilSplits) {
        const std::optional<StartResult> result =
            FitFrom(points, complex, WithCoil(reading, points.back(), coilReactance, split), fitRe);
        if (result && (!best || result->norm < best->norm)) best = result;
    }
    if (!best)
        throw CurveError(
            "Модель динамика не удалось подогнать к кривой; проверьте, что измерен динамик в "
            "воздухе, без ящика и конденсатора.");

    const Values& v = best->values;
    const DriverFit fit{{v[kRe], v[kFs], v[kQms], v[kQes], {v[kLeb], v[kKe], v[kRss]}},
                        v[kQms] * v[kQes] / (v[kQms] + v[kQes]),
                        RelativeRmsError(points, complex, v),
                        fitRe};
    bool finite = std::isfinite(fit.qts) && std::isfinite(fit.residual);
    for (const double value : v) finite = finite && std::isfinite(value);
    if (!finite || !(v[kRe] > 0 && v[kFs] > 0 && v[kQms] > 0 && v[kQes] > 0))
        throw CurveError("Подогнанная модель динамика вышла за конечные значения больше нуля; проверьте кривую.");
    return fit;
}

}  // namespace curve

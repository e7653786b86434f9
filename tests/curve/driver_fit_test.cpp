/*
 * Checks curve::FitDriver against drivers whose parameters are known. loudspeaker_model computes a
 * driver's impedance curve, with seeded noise or without; the curve goes to FitDriver with a
 * resonance and, in some tests, Re, and the model that comes back is compared with the driver as a
 * relative deviation. One list of drivers serves the fits with a phase, from the magnitude alone
 * and without Re. Further tests cover the model's formula, the residual, the number of points
 * needed and the values of Re that are refused.
 */
#include "curve/driver_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "curve/resonance.h"
#include "tests/support/loudspeaker_model.h"

namespace {

using loudspeaker_model::Driver;

// The deviation of the relative noise, 0.2%, in the real and in the imaginary part.
constexpr double kNoise = 0.002;
constexpr std::uint32_t kSeeds = 5;

// An FFT analyser's grid: 0.2 Hz steps up to 2 kHz.
std::vector<double> DenseGrid() { return loudspeaker_model::LinearGrid(1, 2000, 10000); }

// The relative deviation, without sign: 0.005 is half a per cent. The truth must not be zero.
double Off(double value, double truth) { return std::fabs(value / truth - 1); }

// Works on a copy, so the caller's curve keeps its phase. The phases become NaN besides the
// cleared flag: a fit that read them all the same would give NaN, which fails the limits.
curve::ImpedanceCurve WithoutPhase(curve::ImpedanceCurve curve) {
    curve.hasPhase = false;
    for (curve::CurvePoint& point : curve.points) point.phase = std::nan("");
    return curve;
}

// What the coil adds to Im Z at 1 kHz, as an inductance.
double CoilInductanceAt1kHz(const Driver& driver) {
    // The same driver with its coil set to zero. All else is equal in both impedances and cancels
    // in the difference, whose imaginary part is ωL; divided by ω it is in henries.
    Driver withoutCoil = driver;
    withoutCoil.leb = withoutCoil.ke = withoutCoil.rss = 0;
    const double omega = 2 * std::numbers::pi * 1000;
    return (loudspeaker_model::Impedance(driver, 1000) - loudspeaker_model::Impedance(withoutCoil, 1000)).imag() /
           omega;
}

// How far Qms or Qes from the three-point reading (with the true Re) is off, whichever is further.
double ThreePointQOff(const curve::ImpedanceCurve& curve, const Driver& driver) {
    // With r0 = Rmax/Re, Qms is √r0·Fs/(F2 − F1) and Qes is Qms/(r0 − 1). For Rmax 40, Re 6, Fs
    // 32, F1 25 and F2 41, r0 is 6.67, Qms 5.16 and Qes 0.91.
    const curve::Resonance resonance = curve::FindResonance(curve);
    const curve::Bandwidth bandwidth = curve::FindBandwidth(curve, resonance, driver.re);
    const double r0 = resonance.rmax / driver.re;
    const double qms = std::sqrt(r0) * resonance.fs / (bandwidth.f2 - bandwidth.f1);
    const double qes = qms / (r0 - 1);
    return std::fmax(Off(qms, driver.qms), Off(qes, driver.qes));
}

// The furthest of Fs, Qms and Qes. Fs counts here but not in ThreePointQOff, so the comparison of
// the two is the stricter for the fit.
double QOff(const curve::DriverModel& model, const Driver& driver) {
    return std::fmax(Off(model.fs, driver.fs), std::fmax(Off(model.qms, driver.qms), Off(model.qes, driver.qes)));
}

// Relative deviations of the three coil parameters, not the parameters themselves.
struct CoilOff {
    double leb;
    double ke;
    double rss;
};
CoilOff CoilOffOf(const curve::DriverModel& model, const Driver& driver) {
    return {Off(model.coil.leb, driver.leb), Off(model.coil.ke, driver.ke), Off(model.coil.rss, driver.rss)};
}

struct DriverCase {
    const char* name;
    Driver driver;
    double readingOffAtLeast;  // how far the coil pushes the three-point Q factors, at least
};

// Found by GoogleTest when it prints a parameter; without it a failure would show the bytes of the
// struct.
void PrintTo(const DriverCase& c, std::ostream* out) { *out << c.name; }

// Coils of 0.26 to 1.5 mH at 1 kHz whose eddy-current corner, where Ke·√ω = Rss, lies inside the band:
// there the band shows all three of the coil's parameters.
const DriverCase kCases[] = {
    {"Fs20Qms2", {20, 2, 0.25, 3, 0, 0.3e-3, 0.08, 1.5}, 0.02},
    {"Fs35Qms5", {35, 5, 0.5, 6, 0, 0.4e-3, 0.05, 1.5}, 0.008},
    {"Fs55Qms8", {55, 8, 0.8, 8, 0, 0.2e-3, 0.08, 2.5}, 0.015},
    {"Fs80Qms3", {80, 3, 0.35, 4, 0, 0.5e-3, 0.07, 3}, 0.015},
    {"Fs100Qms10BigCoil", {100, 10, 1.0, 5, 0, 1.0e-3, 0.18, 14}, 0.10},
};

class DriverFitTest : public testing::TestWithParam<DriverCase> {};

// For each seed the fit must be within 0.5% for Fs and the Q factors and 2% for the coil, and
// closer than the three-point reading of the same curve. The driver's floor for that reading shows
// that the coil does disturb it, so that the fit has something to correct.
TEST_P(DriverFitTest, RecoversFsQAndTheCoilWhereTheThreePointReadingIsOff) {
    const DriverCase& c = GetParam();
    const Driver& driver = c.driver;
    double readingWorst = 0;
    double fitWorst = 0;
    double coilWorst = 0;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const curve::ImpedanceCurve curve = loudspeaker_model::ModelCurve(driver, DenseGrid(), kNoise, seed);
        const curve::DriverFit fit = curve::FitDriver(curve, curve::FindResonance(curve), driver.re);
        // A given Re is held, not fitted: it must come back exactly equal.
        EXPECT_EQ(fit.model.re, driver.re);
        EXPECT_FALSE(fit.reFitted);
        EXPECT_LE(Off(fit.model.fs, driver.fs), 0.005);
        EXPECT_LE(Off(fit.model.qms, driver.qms), 0.005);
        EXPECT_LE(Off(fit.model.qes, driver.qes), 0.005);
        // The two Q factors in parallel: 5 and 0.5 give 2.5/5.5 = 0.45.
        EXPECT_DOUBLE_EQ(fit.qts, fit.model.qms * fit.model.qes / (fit.model.qms + fit.model.qes));
        const CoilOff coil = CoilOffOf(fit.model, driver);
        EXPECT_LE(coil.leb, 0.02);
        EXPECT_LE(coil.ke, 0.02);
        EXPECT_LE(coil.rss, 0.02);
        // Noise alone leaves about √2·0.002 = 0.0028, so the limit has room for that but for
        // little misfit.
        EXPECT_LT(fit.residual, 0.005);
        const double readingOff = ThreePointQOff(curve, driver);
        EXPECT_LT(QOff(fit.model, driver), readingOff);
        readingWorst = std::fmax(readingWorst, readingOff);
        fitWorst = std::fmax(fitWorst, QOff(fit.model, driver));
        coilWorst = std::fmax(coilWorst, std::fmax(coil.leb, std::fmax(coil.ke, coil.rss)));
    }
    // The worst over the seeds, as noise may bring a single reading closer to the truth.
    EXPECT_GE(readingWorst, c.readingOffAtLeast);
    // Only a report of the margins; it decides nothing.
    std::printf("%-18s coil %.2f mH at 1 kHz  three-point Q off %5.2f%%  fit: Fs, Q off %.3f%%, coil off %.2f%%\n",
                c.name, CoilInductanceAt1kHz(driver) * 1e3, readingWorst * 100, fitWorst * 100, coilWorst * 100);
}

// Without a phase the coil shows only through |Z|, where its reactance adds in quadrature: Fs and the
// Q factors stay as close, Ke and Rss within a few per cent, the blocked inductance within 15%.
TEST_P(DriverFitTest, RecoversFsAndQFromTheMagnitudeAlone) {
    const Driver& driver = GetParam().driver;
    double fitWorst = 0;
    CoilOff coilWorst{0, 0, 0};
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const curve::ImpedanceCurve curve =
            WithoutPhase(loudspeaker_model::ModelCurve(driver, DenseGrid(), kNoise, seed));
        // The resonance too is found on the curve without phases, so nothing here rests on them.
        const curve::DriverFit fit = curve::FitDriver(curve, curve::FindResonance(curve), driver.re);
        EXPECT_LE(Off(fit.model.fs, driver.fs), 0.005);
        EXPECT_LE(Off(fit.model.qms, driver.qms), 0.005);
        EXPECT_LE(Off(fit.model.qes, driver.qes), 0.005);
        const CoilOff coil = CoilOffOf(fit.model, driver);
        EXPECT_LE(coil.leb, 0.15);
        EXPECT_LE(coil.ke, 0.05);
        EXPECT_LE(coil.rss, 0.025);
        fitWorst = std::fmax(fitWorst, QOff(fit.model, driver));
        // The worst of each parameter by itself, as their limits differ.
        coilWorst = {std::fmax(coilWorst.leb, coil.leb), std::fmax(coilWorst.ke, coil.ke),
                     std::fmax(coilWorst.rss, coil.rss)};
    }
    std::printf("%-18s |Z| alone: Fs, Q off %.3f%%  Leb off %.2f%%  Ke off %.2f%%  Rss off %.2f%%\n", GetParam().name,
                fitWorst * 100, coilWorst.leb * 100, coilWorst.ke * 100, coilWorst.rss * 100);
}

TEST_P(DriverFitTest, WithoutReFitsReToo) {
    const Driver& driver = GetParam().driver;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const curve::ImpedanceCurve curve = loudspeaker_model::ModelCurve(driver, DenseGrid(), kNoise, seed);
        // Without a value Re becomes one more fitted parameter, and reFitted has to say so. The
        // limits for Fs and the Q factors stay at 0.5%.
        const curve::DriverFit fit = curve::FitDriver(curve, curve::FindResonance(curve), std::nullopt);
        EXPECT_TRUE(fit.reFitted);
        EXPECT_LE(Off(fit.model.re, driver.re), 0.005);
        EXPECT_LE(QOff(fit.model, driver), 0.005);
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, DriverFitTest, testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The fit's formula and the one that makes the test curves are two functions. Were they to differ,
// the fits above would be off for a reason that has nothing to do with fitting.
TEST(DriverModelImpedanceTest, IsTheLoudspeakerModelsImpedance) {
    for (const DriverCase& c : kCases) {
        const Driver& d = c.driver;
        // Filled by position: Re, Fs, Qms, Qes, then the coil's Leb, Ke and Rss.
        const curve::DriverModel model{d.re, d.fs, d.qms, d.qes, {d.leb, d.ke, d.rss}};
        // Below, at and above the resonance, then up to 20 kHz, far beyond the 2 kHz at which the
        // test curves end.
        for (const double f : {5.0, d.fs / 3, d.fs, 1.7 * d.fs, 1000.0, 20000.0}) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(f) + " Hz");
            const std::complex<double> expected = loudspeaker_model::Impedance(d, f);
            EXPECT_LE(std::abs(curve::DriverModelImpedance(model, f) - expected), 1e-12 * std::abs(expected));
        }
    }
}

// The residual is the rms of the relative error: multiplicative noise ε1 + jε2 of deviation σ leaves
// √2·σ in the complex impedance and σ in |Z|.
TEST(DriverFitResidualTest, IsTheRmsRelativeErrorOfTheNoise) {
    const Driver driver = kCases[1].driver;
    const curve::ImpedanceCurve curve = loudspeaker_model::ModelCurve(driver, DenseGrid(), kNoise, 3);
    const curve::Resonance resonance = curve::FindResonance(curve);
    // √2·0.002 is 0.0028 for the complex impedance and 0.002 for |Z|. The tolerance of 0.0002 is
    // smaller than the gap between them, so one cannot pass for the other.
    EXPECT_NEAR(curve::FitDriver(curve, resonance, driver.re).residual, std::sqrt(2.0) * kNoise, 0.1 * kNoise);
    EXPECT_NEAR(curve::FitDriver(WithoutPhase(curve), resonance, driver.re).residual, kNoise, 0.1 * kNoise);
    // Without noise almost nothing is left, so the residuals above come from the noise and not
    // from the model.
    const curve::ImpedanceCurve clean = loudspeaker_model::ModelCurve(driver, DenseGrid());
    EXPECT_LT(curve::FitDriver(clean, curve::FindResonance(clean), driver.re).residual, 1e-6);
}

// A vented box gives the impedance two peaks, which a model with a single resonance cannot follow.
// The residual has to show it: the limit is ten times the 0.005 allowed to a driver that fits.
TEST(DriverFitResidualTest, IsLargeForADriverInAVentedBox) {
    const Driver driver = kCases[1].driver;
    const curve::ImpedanceCurve curve = loudspeaker_model::SampledCurve(
        [&](double f) { return loudspeaker_model::VentedBoxImpedance(driver, 2, 25, f); }, DenseGrid());
    EXPECT_GT(curve::FitDriver(curve, curve::FindResonance(curve), driver.re).residual, 0.05);
}

struct BandCase {
    const char* name;
    std::size_t inBand;  // points from Fs/4 to 10·Fs
    std::optional<double> re;
    // When false, FitDriver is expected to throw CurveError.
    bool fits;
};

void PrintTo(const BandCase& c, std::ostream* out) { *out << c.name; }

class DriverFitBandTest : public testing::TestWithParam<BandCase> {};

// Two points per parameter: twelve with Re given, fourteen when Re is fitted too; the points outside
// Fs/4..10·Fs do not count.
TEST_P(DriverFitBandTest, NeedsTwoPointsPerFittedParameterInTheBand) {
    const BandCase& c = GetParam();
    const Driver driver = kCases[1].driver;
    // For Fs = 35 Hz the band runs from 8.75 to 350 Hz. Fifty points end at 8.66 Hz and fifty more
    // begin at 353.5 Hz, so a count of the whole curve would accept every case. The gap of 1% at
    // each edge keeps rounding from moving a point across it.
    std::vector<double> frequencies = loudspeaker_model::LinearGrid(1, driver.fs / 4 * 0.99, 50);
    for (const double f : loudspeaker_model::LogSpacedGrid(driver.fs / 4 * 1.01, driver.fs * 10 * 0.99, c.inBand))
        frequencies.push_back(f);
    for (const double f : loudspeaker_model::LinearGrid(driver.fs * 10 * 1.01, 20000, 50)) frequencies.push_back(f);
    const curve::ImpedanceCurve curve = loudspeaker_model::ModelCurve(driver, frequencies);
    // Taken from the driver and not searched for on the curve, as a dozen points in the band may
    // well miss the peak.
    const curve::Resonance resonance{driver.fs, loudspeaker_model::ModelRmax(driver)};
    if (c.fits) {
        // The curve has no noise, so the bare minimum of points must still give Qes almost
        // exactly.
        EXPECT_LE(Off(curve::FitDriver(curve, resonance, c.re).model.qes, driver.qes), 1e-6);
    } else {
        EXPECT_THROW(curve::FitDriver(curve, resonance, c.re), curve::CurveError);
    }
}

// Six parameters are fitted with Re given (Fs, Qms, Qes and the coil's three) and seven without
// it. Each pair of cases is the last count refused and the first accepted: 11 and 12, 13 and 14.
INSTANTIATE_TEST_SUITE_P(Points, DriverFitBandTest,
                         testing::Values(BandCase{"ElevenWithRe", 11, 6.0, false},
                                         BandCase{"TwelveWithRe", 12, 6.0, true},
                                         BandCase{"ThirteenWithoutRe", 13, std::nullopt, false},
                                         BandCase{"FourteenWithoutRe", 14, std::nullopt, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DriverFitInputTest, RefusesAnReOutsideZeroToRmax) {
    const Driver driver = kCases[1].driver;
    const curve::ImpedanceCurve curve = loudspeaker_model::ModelCurve(driver, DenseGrid());
    const curve::Resonance resonance = curve::FindResonance(curve);
    // Both ends are outside the range: at Re = Rmax the ratio Rmax/Re is 1 and the peak has no
    // height above Re. NaN needs a case of its own, since it compares false with every limit.
    for (const double re : {0.0, -6.0, resonance.rmax, 2 * resonance.rmax, std::nan("")}) {
        SCOPED_TRACE("Re " + std::to_string(re));
        EXPECT_THROW(curve::FitDriver(curve, resonance, re), curve::CurveError);
    }
}

}  // namespace

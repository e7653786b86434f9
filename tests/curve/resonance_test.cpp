/*
 * Checks how a loudspeaker's resonance, and the bandwidth around it, are read from an impedance
 * curve. Curves are computed from a model driver whose Fs and Q factors are known, or written
 * point by point for the edge cases. FindResonance runs first, and its result goes into
 * FindBandwidth together with the same curve, except where a test writes the resonance by hand to
 * reach an extreme. The Q factors are then worked out here from both readings and compared with
 * the driver's own. Refusals arrive as CurveError and are recognised by a fragment of their text,
 * while doubts are read from the Resonance or from ResonanceWarnings.
 */
#include "curve/resonance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "curve/impedance_file.h"
#include "curve/resonance_warnings.h"
#include "tests/support/loudspeaker_model.h"

namespace {

using loudspeaker_model::Driver;

// The Q factors from a reading, with the calculation's formulas.
struct QFactors {
    double qms;
    double qes;
    double qts;
};

// Needs rmax above re and f2 above f1, or a division gives infinity or a negative Q. With Rmax 66,
// Re 6, Fs 50 and a band 33.17 Hz wide, r0 is 11, so qms = 3.317 · 50 / 33.17 = 5, qes = 5 / 10 =
// 0.5 and qts = 5 / 11 = 0.455.
QFactors QFromReading(const curve::Resonance& resonance, const curve::Bandwidth& bandwidth, double re) {
    const double r0 = resonance.rmax / re;
    const double qms = std::sqrt(r0) * resonance.fs / (bandwidth.f2 - bandwidth.f1);
    return {qms, qms / (r0 - 1), qms / r0};
}

// Values stand in the order fs, qms, qes, re, le. Rmax follows as re · (1 + qms / qes): 6 · 11 =
// 66 ohms for the second driver. The le of 0 is a placeholder that the test replaces with the
// case's own.
const std::vector<Driver> kDrivers = {
    {20, 2, 0.3, 3, 0}, {35, 5, 0.5, 6, 0},   {55, 8, 0.8, 8, 0},
    {80, 3, 1.2, 4, 0}, {120, 10, 1.5, 5, 0}, {120, 2, 0.3, 3, 0},
};

enum class Grid { Log24, DenseLinear };

// The bounds and the noise are fractions, not percent: a bound of 0.005 allows an error of 0.5 %.
struct ModelCase {
    // Becomes part of the test's name, so it has to be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    Grid grid;
    double le;         // henries, for every driver
    double noise;      // relative
    bool phase;        // the file has a phase column
    double fsBound;    // the largest relative error of Fs allowed
    double qBound;     // of Qms, Qes and Qts
    double rmaxBound;  // of Rmax
};

// Only the log grid depends on the driver. Its last argument is the number of points per octave,
// and for Fs 20 Hz it starts at 20 / 7.77, about 2.57 Hz, which leaves almost three octaves for
// the lower flank.
std::vector<double> Frequencies(Grid grid, const Driver& driver) {
    // The log grid starts off the resonance, so that no point falls on Fs itself.
    return grid == Grid::Log24 ? loudspeaker_model::LogGrid(driver.fs / 7.77, 20000, 24)
                               : loudspeaker_model::LinearGrid(1, 1000, 10000);
}

// Holds no state. It makes a separate test of each case, so a fatal assertion in one leaves the
// others running.
class ModelCurveTest : public testing::TestWithParam<ModelCase> {};

TEST_P(ModelCurveTest, ReadsFsAndTheQFactorsWithinTheCaseBounds) {
    const ModelCase& c = GetParam();
    double fsWorst = 0;
    double qWorst = 0;
    double rmaxWorst = 0;
    double symmetryWorst = 0;
    for (Driver driver : kDrivers) {
        // The loop variable is a copy, so the shared driver list keeps its values for the next
        // case.
        driver.le = c.le;
        // Without noise the seed has nothing to vary, so one pass is enough; with noise, five
        // seeds give five different curves.
        for (std::uint32_t seed = 1; seed <= (c.noise > 0 ? 5u : 1u); ++seed) {
            SCOPED_TRACE("Fs " + std::to_string(driver.fs) + ", Qms " + std::to_string(driver.qms) + ", seed " +
                         std::to_string(seed));
            curve::ImpedanceCurve curve =
                loudspeaker_model::ModelCurve(driver, Frequencies(c.grid, driver), c.noise, seed);
            if (!c.phase) {
                curve.hasPhase = false;
                // NaN shows up a phase that is used in spite of the flag: once it reaches Fs, F1
                // or F2, the ordering assertions below fail, because comparisons with NaN are
                // false.
                for (curve::CurvePoint& point : curve.points) point.phase = std::nan("");
            }
            const curve::Resonance resonance = curve::FindResonance(curve);
            const curve::Bandwidth bandwidth = curve::FindBandwidth(curve, resonance, driver.re);
            // Fatal because QFromReading divides by f2 - f1. A failure here ends the whole case,
            // with the remaining drivers and the printed summary.
            ASSERT_LT(bandwidth.f1, resonance.fs);
            ASSERT_LT(resonance.fs, bandwidth.f2);
            // Compared exactly, so Rx has to be the root of the product to the last bit;
            // multiplying two separate roots may round differently.
            EXPECT_EQ(bandwidth.rx, std::sqrt(resonance.rmax * driver.re));
            // Neither noise nor inductance makes a second resonance, a spike or a rise to the low end.
            EXPECT_EQ(curve::ResonanceWarnings(resonance, ","), std::vector<std::string>{});
            const QFactors q = QFromReading(resonance, bandwidth, driver.re);
            // The reference comes from the driver's own parameters: 5 and 0.5 give 2.5 / 5.5 =
            // 0.455, the same as qms / r0 in QFromReading.
            const double qts = driver.qms * driver.qes / (driver.qms + driver.qes);
            const double fsError = std::fabs(resonance.fs / driver.fs - 1);
            const double qError = std::fmax(std::fabs(q.qms / driver.qms - 1),
                                            std::fmax(std::fabs(q.qes / driver.qes - 1), std::fabs(q.qts / qts - 1)));
            const double rmaxError = std::fabs(resonance.rmax / loudspeaker_model::ModelRmax(driver) - 1);
            EXPECT_LE(fsError, c.fsBound);
            EXPECT_LE(qError, c.qBound);
            EXPECT_LE(rmaxError, c.rmaxBound);
            fsWorst = std::fmax(fsWorst, fsError);
            qWorst = std::fmax(qWorst, qError);
            rmaxWorst = std::fmax(rmaxWorst, rmaxError);
            symmetryWorst = std::fmax(symmetryWorst, std::fabs(curve::PeakSymmetry(resonance, bandwidth) - 1));
        }
    }
    // Printed for passing cases too, as the figures from which the bounds are set. The errors are
    // in percent here, so a bound of 0.005 compares with 0.500. The symmetry is only reported; no
    // bound applies to it.
    std::printf("%-28s Fs %.3f%%  Q %.3f%%  Rmax %.3f%%  |symmetry-1| %.4f\n", c.name, fsWorst * 100, qWorst * 100,
                rmaxWorst * 100, symmetryWorst);
}

// Bounds: the worst error measured over the drivers, with room for other noise seeds.
INSTANTIATE_TEST_SUITE_P(
    Cases, ModelCurveTest,
    testing::Values(ModelCase{"Log24", Grid::Log24, 0, 0, true, 0.005, 0.005, 0.005},
                    ModelCase{"Log24MagnitudeOnly", Grid::Log24, 0, 0, false, 0.005, 0.005, 0.005},
                    ModelCase{"Linear", Grid::DenseLinear, 0, 0, true, 0.005, 0.005, 0.005},
                    ModelCase{"Log24Noise", Grid::Log24, 0, 0.002, true, 0.003, 0.02, 0.01},
                    ModelCase{"Log24NoiseMagnitudeOnly", Grid::Log24, 0, 0.002, false, 0.03, 0.04, 0.01},
                    ModelCase{"LinearNoise", Grid::DenseLinear, 0, 0.002, true, 0.003, 0.02, 0.01},
                    ModelCase{"Log24Le02", Grid::Log24, 0.0002, 0, true, 0.003, 0.03, 0.005},
                    ModelCase{"Log24Le02Noise", Grid::Log24, 0.0002, 0.002, true, 0.005, 0.05, 0.01},
                    ModelCase{"LinearLe02Noise", Grid::DenseLinear, 0.0002, 0.002, true, 0.005, 0.05, 0.01},
                    ModelCase{"Log24Le1", Grid::Log24, 0.001, 0, true, 0.015, 0.15, 0.005},
                    ModelCase{"Log24Le1MagnitudeOnly", Grid::Log24, 0.001, 0, false, 0.015, 0.15, 0.005},
                    ModelCase{"LinearLe1Noise", Grid::DenseLinear, 0.001, 0.002, true, 0.015, 0.15, 0.01}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FindResonanceTest, FindsTheResonanceBelowAHigherTopEndRise) {
    // A woofer's 2 mH coil lifts |Z| at 2 kHz far above its resonance peak.
    const Driver woofer{25, 4, 0.4, 5.5, 0.002};
    const curve::ImpedanceCurve curve =
        loudspeaker_model::ModelCurve(woofer, loudspeaker_model::LogGrid(10, 20000, 24), 0.002, 7);
    // Makes sure the curve poses the problem. Rmax is 5.5 · (1 + 4 / 0.4) = 60.5 ohms, while 2 mH
    // at 20 kHz has a reactance of about 251 ohms, so taking the largest |Z| would return the top
    // end.
    ASSERT_GT(curve.points.back().magnitude, loudspeaker_model::ModelRmax(woofer));
    EXPECT_NEAR(curve::FindResonance(curve).fs, 25, 0.25);
}

// Builds a curve of magnitudes only, from pairs of frequency and |Z| in the order given. The phase
// is NaN, so a calculation that used it would give NaN.
curve::ImpedanceCurve Curve(const std::vector<std::pair<double, double>>& points) {
    curve::ImpedanceCurve curve;
    for (const auto& [frequency, magnitude] : points) curve.points.push_back({frequency, magnitude, std::nan("")});
    return curve;
}

TEST(FindResonanceTest, APeakNearTheLargestDoubleGivesFiniteValues) {
    // Points this close together around a peak near the largest double overflow the parabola.
    const curve::Resonance resonance = curve::FindResonance(Curve({{20, 7.2}, {29.9661, 2.26e306}, {30, 6}}));
    // Exact equality: the result is the middle sample itself, not a refined position between
    // samples.
    EXPECT_EQ(resonance.fs, 29.9661);
    EXPECT_EQ(resonance.rmax, 2.26e306);
    // Rmax · Re overflows there; Rx does not, and F1 and F2 stand apart on either side.
    const curve::Bandwidth bandwidth =
        curve::FindBandwidth(Curve({{20, 7.2}, {29.9661, 2.26e306}, {30, 6}}), {29.9661, 1.5e308}, 25.5);
    // The resonance is passed in by hand because the curve's own peak is too low for the overflow:
    // 2.26e306 · 25.5 still fits a double, 1.5e308 · 25.5 does not. The product of the roots is
    // about 6.2e154, well between the flanks and the peak, so both crossings exist.
    EXPECT_EQ(bandwidth.rx, std::sqrt(1.5e308) * std::sqrt(25.5));
    EXPECT_LT(20, bandwidth.f1);
    EXPECT_LT(bandwidth.f1, 29.9661);
    EXPECT_LT(29.9661, bandwidth.f2);
    EXPECT_LT(bandwidth.f2, 30);
    // Rmax over the lowest point's modulus overflows too; F2 still lies above Fs.
    const curve::Bandwidth steep =
        curve::FindBandwidth(Curve({{20, 7.2}, {29.9661, 2.26e306}, {30, 6e-60}}), {29.9661, 2.26e306}, 4);
    EXPECT_LT(29.9661, steep.f2);
    EXPECT_LT(steep.f2, 30);
}

struct NoPeakCase {
    const char* name;
    curve::ImpedanceCurve curve;
    // A fragment of the expected refusal, so that a curve turned down for a different reason fails
    // the case.
    const char* messagePart;
};

std::vector<NoPeakCase> NoPeakCases() {
    const Driver driver{50, 5, 0.5, 6, 0};
    curve::ImpedanceCurve noisyResistor;
    std::uint32_t state = 1;
    for (double f = 10; f < 20000; f *= 1.03) {
        // A fixed generator, so the noise is the same on every run; the unsigned product wraps
        // modulo 2^32 by definition. The upper 24 bits divided by 2^24 give a value from 0 up to
        // 1, which makes the noise at most 0.2 % either way: 6.2 ohms stays between 6.1876 and
        // 6.2124.
        state = state * 1664525u + 1013904223u;
        noisyResistor.points.push_back({f, 6.2 * (1 + 0.004 * ((state >> 8) / 16777216.0 - 0.5)), std::nan("")});
    }
    // SmallWiggle shows that a rise of 5 %, from 6 to 6.3 ohms, does not count as a peak. The
    // driver resonates at 50 Hz, so a grid starting there only falls at first, and grids ending at
    // 45 or 50 Hz are still rising at their last point. TwoPoints rises steeply but has too few
    // points for a peak with a neighbour on either side.
    return {
        {"Flat", Curve({{10, 6}, {20, 6}, {40, 6}, {80, 6}}), "нет резонансного пика"},
        {"NoisyResistor", noisyResistor, "нет резонансного пика"},
        {"SmallWiggle", Curve({{10, 6}, {20, 6.3}, {40, 6}, {80, 6.1}}), "нет резонансного пика"},
        {"PeakAtFirstPoint", loudspeaker_model::ModelCurve(driver, loudspeaker_model::LogGrid(50, 1000, 24)),
         "первой точке"},
        {"PeakAboveTheRange", loudspeaker_model::ModelCurve(driver, loudspeaker_model::LogGrid(10, 45, 24)),
         "последней точке"},
        {"PeakAtLastPoint", loudspeaker_model::ModelCurve(driver, loudspeaker_model::LogGrid(10, 50, 24)),
         "последней точке"},
        {"TwoPoints", Curve({{10, 6}, {20, 30}}), "меньше трёх точек"},
    };
}

class NoPeakTest : public testing::TestWithParam<NoPeakCase> {};

// FAIL returns from the test instead of throwing, so the handler does not catch it. An exception
// of another type passes the handler and is reported by the framework as a failure.
TEST_P(NoPeakTest, SaysWhyTheCurveHasNoResonance) {
    try {
        curve::FindResonance(GetParam().curve);
        FAIL() << "found a resonance";
    } catch (const curve::CurveError& error) {
        EXPECT_NE(std::string(error.what()).find(GetParam().messagePart), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NoPeakTest, testing::ValuesIn(NoPeakCases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Re has to lie between 0 and Rmax, as the Q formulas divide by Rmax / Re - 1; 66.0001 is just
// above the model's 66 ohms. The two range cases keep the 50 Hz peak inside the measured range, so
// the resonance is found and only one crossing is missing.
struct BandwidthErrorCase {
    const char* name;
    double low;  // the measured range, Hz
    double high;
    double re;
    const char* messagePart;
};

class BandwidthErrorTest : public testing::TestWithParam<BandwidthErrorCase> {};

TEST_P(BandwidthErrorTest, SaysWhatToMeasureOrCorrect) {
    const BandwidthErrorCase& c = GetParam();
    const Driver driver{50, 5, 0.5, 6, 0};  // Rmax 66 ohms, Rx 19.9 ohms at about 35 and 72 Hz
    const curve::ImpedanceCurve curve =
        loudspeaker_model::ModelCurve(driver, loudspeaker_model::LogGrid(c.low, c.high, 24));
    // Kept outside the try block, so that a CurveError from the resonance search fails the test
    // instead of passing for a bandwidth refusal.
    const curve::Resonance resonance = curve::FindResonance(curve);
    try {
        curve::FindBandwidth(curve, resonance, c.re);
        FAIL() << "found a bandwidth";
    } catch (const curve::CurveError& error) {
        EXPECT_NE(std::string(error.what()).find(c.messagePart), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BandwidthErrorTest,
                         testing::Values(BandwidthErrorCase{"ReZero", 10, 1000, 0, "Re должно быть"},
                                         BandwidthErrorCase{"ReNegative", 10, 1000, -6, "Re должно быть"},
                                         BandwidthErrorCase{"ReAtRmax", 10, 1000, 66.0001, "Re должно быть"},
                                         BandwidthErrorCase{"ReNan", 10, 1000, std::nan(""), "Re должно быть"},
                                         BandwidthErrorCase{"F1BelowTheRange", 40, 1000, 6, "более низких частот"},
                                         BandwidthErrorCase{"F2AboveTheRange", 10, 60, 6, "более высоких частот"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The three samples are neighbouring doubles, 2^-15 Hz apart, so no frequency exists between them
// for a crossing. The magnitudes themselves are in order: Rx is about 4.9e7 ohms, between the
// flanks of 9 and the peak of 6.2e14, so only the frequencies can cause the refusal.
TEST(FindBandwidthTest, FrequenciesADoubleCannotTellApartLeaveNoBand) {
    // Around 2·10^11 Hz one step of a double is 3·10^-5 Hz: the crossings fall back onto Fs.
    const curve::ImpedanceCurve curve =
        Curve({{2e11, 9}, {2e11 + 3.0517578125e-5, 6.2e14}, {2e11 + 6.103515625e-5, 9}});
    const curve::Resonance resonance = curve::FindResonance(curve);
    try {
        curve::FindBandwidth(curve, resonance, 3.9);
        FAIL() << "found a bandwidth";
    } catch (const curve::CurveError& error) {
        EXPECT_NE(std::string(error.what()).find("F1 и F2 не отличить от Fs"), std::string::npos) << error.what();
    }
}

// The bandwidth's values are rx, f1 and f2. √(40 · 62.5) is 50, which gives 1 for an Fs of 50 and
// 1.25 for an Fs of 40. These come out exactly; the powers of ten in the last check are rounded,
// hence its tolerance.
TEST(PeakSymmetryTest, IsTheGeometricMeanOfF1AndF2OverFs) {
    EXPECT_EQ(curve::PeakSymmetry({50, 66}, {20, 40, 62.5}), 1);
    EXPECT_EQ(curve::PeakSymmetry({40, 66}, {20, 40, 62.5}), 1.25);
    // F1 · F2 beyond the largest double.
    EXPECT_DOUBLE_EQ(curve::PeakSymmetry({1e200, 66}, {20, 1e160, 1e240}), 1);
}

// A driver of Fs 40 Hz and Rmax 21 ohms measured from 2 Hz, its fourth sample (2.18 Hz) read as 30 ohms.
const Driver kBadSampleDriver{40, 2.5, 1, 6, 0};
// A zero-based index: on a grid from 2 Hz with 24 points per octave it is 2 · 2^(3/24) = 2.18 Hz.
constexpr std::size_t kBadSample = 3;

// Works on its own copy, which must have at least four points. The 30 ohms exceed the true Rmax of
// 21, so a search for the plain maximum would land on this sample.
curve::ImpedanceCurve WithBadSample(curve::ImpedanceCurve curve) {
    curve.points[kBadSample].magnitude = 30;
    return curve;
}

TEST(ResonanceDoubtsTest, ASingleBadSampleIsPassedOverAndNamed) {
    for (std::uint32_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const curve::ImpedanceCurve curve = WithBadSample(
            loudspeaker_model::ModelCurve(kBadSampleDriver, loudspeaker_model::LogGrid(2, 20000, 24), 0.002, seed));
        const curve::Resonance resonance = curve::FindResonance(curve);
        EXPECT_NEAR(resonance.fs, 40, 0.2);
        EXPECT_NEAR(resonance.rmax, 21, 0.2);
        // Fatal because the next line reads the first entry, which means something only when the
        // count is not zero.
        ASSERT_EQ(resonance.skippedSpikes.count, 1u);
        EXPECT_EQ(resonance.skippedSpikes.first[0].frequency, curve.points[kBadSample].frequency);
        EXPECT_EQ(resonance.otherPeaks.count, 0u);
        EXPECT_FALSE(resonance.risesToLowEnd);
    }
}

TEST(ResonanceDoubtsTest, ABadSampleInAFileIsNamedByItsLine) {
    const std::string file = loudspeaker_model::WriteCurveFile(
        WithBadSample(loudspeaker_model::ModelCurve(kBadSampleDriver, loudspeaker_model::LogGrid(2, 20000, 24))),
        loudspeaker_model::FileShape::CommentedDegrees);
    // Three comment lines, then the samples from line 4.
    EXPECT_EQ(curve::ResonanceWarnings(curve::FindResonance(curve::ReadImpedanceFile(file)), ","),
              std::vector<std::string>{
                  "Строка 7: одиночный выброс на 2,18 Гц пропущен как шум; резонанс прочитан по остальной кривой."});
}

// The counterpart of the bad sample: a true peak that is also a single high point must not be
// skipped as a spike.
TEST(ResonanceDoubtsTest, AResonanceSampledOnceOnACoarseGridIsRead) {
    // A third of an octave from Fs, |Z| of a driver with Qms 10 has fallen far below half its peak.
    const Driver driver{50, 10, 0.8, 6, 0};
    const curve::ImpedanceCurve curve =
        loudspeaker_model::ModelCurve(driver, loudspeaker_model::LogGrid(50 / std::exp2(3.0), 20000, 3));
    // The grid starts three octaves below Fs, at 6.25 Hz, with three points per octave, so index 9
    // falls on 50 Hz.
    const std::size_t peak = 9;
    ASSERT_NEAR(curve.points[peak].frequency, 50, 1e-9);
    // Rmax is 6 · 13.5 = 81 ohms, so the middle is 43.5, while both neighbours are at about 18
    // ohms. The assertions below keep this premise from getting lost if the driver or the grid
    // changes.
    const double middle = (curve.points[peak].magnitude + driver.re) / 2;
    ASSERT_LT(curve.points[peak - 1].magnitude, middle);
    ASSERT_LT(curve.points[peak + 1].magnitude, middle);

    const curve::Resonance resonance = curve::FindResonance(curve);
    EXPECT_NEAR(resonance.fs, 50, 0.01);
    EXPECT_NEAR(resonance.rmax, loudspeaker_model::ModelRmax(driver), 0.01);
    EXPECT_EQ(curve::ResonanceWarnings(resonance, ","), std::vector<std::string>{});
}

TEST(ResonanceDoubtsTest, AVentedBoxReadsThePeakThatStandsOutMostAndNamesTheOther) {
    // Vb = Vas/1.4 tuned to 32 Hz: peaks of about 52 ohms near 19 Hz and 54 ohms near 60 Hz.
    const Driver driver{35, 4, 0.5, 6, 0};
    const auto vented = [&](double f) { return loudspeaker_model::VentedBoxImpedance(driver, 1.4, 32, f); };
    const curve::ImpedanceCurve curve =
        loudspeaker_model::SampledCurve(vented, loudspeaker_model::LogGrid(10, 20000, 24));
    const curve::Resonance resonance = curve::FindResonance(curve);
    // The tolerance is a little under one grid step, which is about 1.8 Hz at 60 Hz.
    EXPECT_NEAR(resonance.fs, 60, 1.5);
    ASSERT_EQ(resonance.otherPeaks.count, 1u);
    EXPECT_NEAR(resonance.otherPeaks.first[0].frequency, 19, 0.5);
    // The second peak is spread over many samples, so it has to be listed as a peak and not as a
    // spike.
    EXPECT_EQ(resonance.skippedSpikes.count, 0u);
    EXPECT_FALSE(resonance.risesToLowEnd);
}

TEST(ResonanceDoubtsTest, ATweeterBehindItsCapacitorIsReadWithAWarningWhereItsPeakStandsOut) {
    // 3.3 uF measured from 20 Hz: |Z| falls from 2.4 kilohms to a peak of 58 ohms near 960 Hz.
    const Driver tweeter{900, 3, 1, 5, 0.00005};
    const auto withCapacitor = [&](double f) {
        return loudspeaker_model::SeriesCapacitorImpedance(tweeter, 3.3e-6, f);
    };
    const curve::ImpedanceCurve curve =
        loudspeaker_model::SampledCurve(withCapacitor, loudspeaker_model::LogGrid(20, 20000, 24));
    const curve::Resonance resonance = curve::FindResonance(curve);
    EXPECT_NEAR(resonance.fs, 960, 40);
    // The first sample is some forty times higher than the peak, yet the curve is not refused as
    // peaking at its first point; the rise is only flagged.
    EXPECT_TRUE(resonance.risesToLowEnd);
    EXPECT_EQ(resonance.otherPeaks.count, 0u);
    // The capacitor keeps |Z| above Rx below the peak; measuring lower would not help.
    try {
        curve::FindBandwidth(curve, resonance, tweeter.re);
        FAIL() << "found a bandwidth";
    } catch (const curve::CurveError& error) {
        // The advice has to differ from the F1BelowTheRange case, which asks for lower
        // frequencies.
        EXPECT_NE(std::string(error.what()).find("без конденсатора"), std::string::npos) << error.what();
    }
}

// At 900 Hz 1 uF has a reactance of about 177 ohms, against a peak of only 5 · (1 + 3) = 20 ohms
// for the tweeter alone.
TEST(ResonanceDoubtsTest, ATweeterBehindASmallCapacitorIsRefusedNamingTheCauses) {
    // 1 uF: its reactance swamps the tweeter's peak, and the curve falls all the way to its top end.
    const Driver tweeter{900, 3, 1, 5, 0.00005};
    const auto withCapacitor = [&](double f) { return loudspeaker_model::SeriesCapacitorImpedance(tweeter, 1e-6, f); };
    try {
        curve::FindResonance(loudspeaker_model::SampledCurve(withCapacitor, loudspeaker_model::LogGrid(20, 20000, 24)));
        FAIL() << "found a resonance";
    } catch (const curve::CurveError& error) {
        // The curve alone cannot tell which cause applies, so the message has to name all three.
        const std::string message = error.what();
        for (const char* cause : {"выше резонанса", "конденсатор", "в ящике"})
            EXPECT_NE(message.find(cause), std::string::npos) << message;
    }
}

}  // namespace

// Small curves made by hand, each at an edge of the resonance reading, with what it must find.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "curve/resonance.h"

namespace {

struct HandMadeCase {
    const char* name;
    std::vector<double> magnitudes;   // ohms, on octaves from 10 Hz: 10, 20, 40, 80, 160, 320, 640, 1280, ...
    std::vector<double> phases = {};  // degrees, one a point; none for a file without a phase column
    // The reading: Fs and Rmax (to 1e-12 of their value), or the error's part.
    double fs = 0;
    double rmax = 0;
    const char* error = nullptr;
    // What casts doubt on it, by the frequencies of the samples.
    std::vector<double> skippedSpikes = {};
    std::vector<double> otherPeaks = {};
    bool risesToLowEnd = false;
};

curve::ImpedanceCurve OnOctaves(const HandMadeCase& c) {
    curve::ImpedanceCurve curve;
    curve.hasPhase = !c.phases.empty();
    for (std::size_t i = 0; i < c.magnitudes.size(); ++i)
        curve.points.push_back(
            {10 * std::exp2(static_cast<double>(i)), c.magnitudes[i], curve.hasPhase ? c.phases[i] : std::nan("")});
    return curve;
}

std::vector<double> Frequencies(const curve::PeakList& peaks) {
    std::vector<double> frequencies;
    for (const curve::CurvePoint& point : peaks.Named()) frequencies.push_back(point.frequency);
    return frequencies;
}

class HandMadeCurveTest : public testing::TestWithParam<HandMadeCase> {};

TEST_P(HandMadeCurveTest, ReadsWhatTheCurveShowsAndNamesWhatCastsDoubtOnIt) {
    const HandMadeCase& c = GetParam();
    const curve::ImpedanceCurve curve = OnOctaves(c);
    if (c.error) {
        try {
            curve::FindResonance(curve);
            FAIL() << "found a resonance";
        } catch (const curve::CurveError& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
        return;
    }
    const curve::Resonance resonance = curve::FindResonance(curve);
    EXPECT_NEAR(resonance.fs, c.fs, c.fs * 1e-12);
    EXPECT_NEAR(resonance.rmax, c.rmax, c.rmax * 1e-12);
    EXPECT_EQ(Frequencies(resonance.skippedSpikes), c.skippedSpikes);
    EXPECT_EQ(resonance.skippedSpikes.count, c.skippedSpikes.size());
    EXPECT_EQ(Frequencies(resonance.otherPeaks), c.otherPeaks);
    EXPECT_EQ(resonance.otherPeaks.count, c.otherPeaks.size());
    EXPECT_EQ(resonance.risesToLowEnd, c.risesToLowEnd);
}

// A peak is read at its sample's frequency where its neighbours are symmetric on the log axis; a flat
// top of two samples at their geometric middle, 1.5 octaves up from 10 Hz.
const double kTwoPointTop = 10 * std::exp2(1.5);

INSTANTIATE_TEST_SUITE_P(
    Cases, HandMadeCurveTest,
    testing::Values(
        // A peak stands out from a tenth of the curve's lowest |Z|, measured from its lowest base.
        HandMadeCase{.name = "AtTheProminenceThreshold", .magnitudes = {10, 11, 10}, .fs = 20, .rmax = 11},
        HandMadeCase{.name = "JustBelowTheThreshold", .magnitudes = {10, 10.99, 10}, .error = "нет резонансного пика"},
        HandMadeCase{.name = "ShouldersBesideThePeak", .magnitudes = {6, 6.2, 7.2, 6.2, 6}, .fs = 40, .rmax = 7.2},
        // Peaks at least half as prominent as the one read are named; equal ones leave the first read.
        HandMadeCase{.name = "TwoEqualPeaks", .magnitudes = {6, 9, 6, 9, 6}, .fs = 20, .rmax = 9, .otherPeaks = {80}},
        HandMadeCase{.name = "TwinPeaksBesideALowerOne",
                     .magnitudes = {6, 9, 6, 9, 6, 8, 6},
                     .fs = 20,
                     .rmax = 9,
                     .otherPeaks = {80, 320}},
        HandMadeCase{
            .name = "APeakHalfAsProminent", .magnitudes = {6, 9, 6, 7.5, 6}, .fs = 20, .rmax = 9, .otherPeaks = {80}},
        HandMadeCase{.name = "APeakLessThanHalfAsProminent", .magnitudes = {6, 9, 6, 7.4, 6}, .fs = 20, .rmax = 9},
        HandMadeCase{.name = "TwoPointFlatTop", .magnitudes = {6, 9, 9, 6}, .fs = kTwoPointTop, .rmax = 9.375},
        HandMadeCase{.name = "ThreePointFlatTop", .magnitudes = {6, 9, 9, 9, 6}, .fs = 40, .rmax = 9},
        // A curve that falls from its first point: read where an inner peak stands out, named where
        // that fall is at least half as prominent as the peak.
        HandMadeCase{.name = "AFallingFirstPointBelowALargerPeak", .magnitudes = {7, 6, 9, 6}, .fs = 40, .rmax = 9},
        HandMadeCase{.name = "AFallingFirstPointHalfAsProminent",
                     .magnitudes = {7.5, 6, 9, 6},
                     .fs = 40,
                     .rmax = 9,
                     .risesToLowEnd = true},
        HandMadeCase{.name = "AFirstPointAboveTheOnlyPeak",
                     .magnitudes = {9, 6, 8, 6},
                     .fs = 40,
                     .rmax = 8,
                     .risesToLowEnd = true},
        HandMadeCase{.name = "AFlatStartAboveTheOnlyPeak",
                     .magnitudes = {9, 9, 6, 8, 6},
                     .fs = 80,
                     .rmax = 8,
                     .risesToLowEnd = true},
        HandMadeCase{.name = "FallingWithoutAPeak", .magnitudes = {9, 8, 7, 6}, .error = "конденсатор"},
        HandMadeCase{.name = "FallingThenRisingWithoutAPeak", .magnitudes = {9, 6, 7, 8}, .error = "первой точке"},
        HandMadeCase{.name = "TheHighestPointLast", .magnitudes = {6, 7, 9, 9}, .error = "последней точке"},
        // A one-sample spike is passed over where a broad peak at least half as prominent stands out.
        HandMadeCase{.name = "ASpikeBesideABroadPeak",
                     .magnitudes = {6, 6, 30, 6, 6, 10, 15, 21, 15, 10, 6},
                     .fs = 1280,
                     .rmax = 21,
                     .skippedSpikes = {40}},
        HandMadeCase{.name = "ASpikeTwiceAsProminentAsTheBroadPeak",
                     .magnitudes = {6, 6, 36, 6, 6, 10, 15, 21, 15, 10, 6},
                     .fs = 1280,
                     .rmax = 21,
                     .skippedSpikes = {40}},
        HandMadeCase{.name = "ASpikeMoreThanTwiceAsProminent",
                     .magnitudes = {6, 6, 40, 6, 6, 10, 15, 21, 15, 10, 6},
                     .fs = 40,
                     .rmax = 40},
        HandMadeCase{.name = "ASpikeBesideANarrowPeak",
                     .magnitudes = {6, 6, 30, 6, 6, 10, 21, 10, 6},
                     .fs = 40,
                     .rmax = 30,
                     .otherPeaks = {640}},
        HandMadeCase{.name = "ASpikeBesideAPeakOfTwoSamples",
                     .magnitudes = {6, 6, 30, 6, 6, 10, 20, 21, 10, 6},
                     .fs = 40,
                     .rmax = 30,
                     .otherPeaks = {1280}},
        HandMadeCase{.name = "AOneSamplePeakWithItsLeftNeighbourAboveItsMiddle",
                     .magnitudes = {6, 6, 20, 30, 6, 6, 10, 15, 21, 15, 10, 6},
                     .fs = 69.36066098545612,
                     .rmax = 30.72058823529412,
                     .otherPeaks = {2560}},
        HandMadeCase{.name = "AOneSamplePeakWithItsRightNeighbourAboveItsMiddle",
                     .magnitudes = {6, 6, 30, 20, 6, 6, 10, 15, 21, 15, 10, 6},
                     .fs = 46.13566183677216,
                     .rmax = 30.72058823529412,
                     .otherPeaks = {2560}},
        HandMadeCase{.name = "AOneSamplePeakWithANeighbourAtItsMiddle",
                     .magnitudes = {6, 6, 30, 18, 6, 6, 10, 15, 21, 15, 10, 6},
                     .fs = 44.89848193237492,
                     .rmax = 30.5,
                     .otherPeaks = {2560}},
        HandMadeCase{.name = "ASpikeBesideAPeakWithShouldersAtItsMiddle",
                     .magnitudes = {6, 6, 30, 6, 6, 10, 13.5, 21, 13.5, 10, 6},
                     .fs = 40,
                     .rmax = 30,
                     .otherPeaks = {1280}},
        HandMadeCase{.name = "ASpikeBesideABroadPeakThatDoesNotStandOut",
                     .magnitudes = {200, 200, 230, 200, 200, 205, 212, 216, 212, 205, 200},
                     .fs = 40,
                     .rmax = 230,
                     .otherPeaks = {1280}},
        // Fs where the phase falls through zero above the peak's half height, else the parabola's.
        HandMadeCase{.name = "APhaseCrossingAboveHalfHeight",
                     .magnitudes = {6, 8, 16, 20, 18, 8, 6},
                     .phases = {40, 30, 10, -5, -20, -30, -40},
                     .fs = 63.496042078727974,
                     .rmax = 241.0 / 12},
        HandMadeCase{.name = "APhaseCrossingBelowHalfHeight",
                     .magnitudes = {6, 8, 16, 20, 18, 8, 6},
                     .phases = {40, 30, 20, 10, 5, -5, -20},
                     .fs = 89.79696386474984,
                     .rmax = 241.0 / 12}),
    [](const auto& info) { return std::string(info.param.name); });

struct HandMadeBandCase {
    const char* name;
    std::vector<std::pair<double, double>> points;  // Hz, ohms
    curve::Resonance resonance;
    double re;
    // F1 and F2 exactly where the crossing falls on a sample, to 1e-12 elsewhere; or the error's part.
    curve::Bandwidth band = {};
    const char* error = nullptr;
};

class HandMadeBandTest : public testing::TestWithParam<HandMadeBandCase> {};

TEST_P(HandMadeBandTest, FindsF1AndF2OrSaysWhyNot) {
    const HandMadeBandCase& c = GetParam();
    curve::ImpedanceCurve curve;
    for (const auto& [frequency, magnitude] : c.points) curve.points.push_back({frequency, magnitude, std::nan("")});
    if (c.error) {
        try {
            curve::FindBandwidth(curve, c.resonance, c.re);
            FAIL() << "found a bandwidth";
        } catch (const curve::CurveError& error) {
            EXPECT_NE(std::string(error.what()).find(c.error), std::string::npos) << error.what();
        }
        return;
    }
    const curve::Bandwidth band = curve::FindBandwidth(curve, c.resonance, c.re);
    EXPECT_EQ(band.rx, c.band.rx);
    // log(1) = 0 makes the crossing on the sample at 1 Hz exact.
    const auto expectF = [](double found, double expected) {
        if (expected == 1) {
            EXPECT_EQ(found, expected);
        } else {
            EXPECT_NEAR(found, expected, expected * 1e-12);
        }
    };
    expectF(band.f1, c.band.f1);
    expectF(band.f2, c.band.f2);
}

// Rx = sqrt(16·4) = 8 falls on the sample at 1 Hz; on the other side it lies between 12 and 4 ohms,
// log(12/8)/log(12/4) of the octave from the 12-ohm sample.
INSTANTIATE_TEST_SUITE_P(Cases, HandMadeBandTest,
                         testing::Values(HandMadeBandCase{"F1OnASample",
                                                          {{0.5, 4}, {1, 8}, {2, 12}, {4, 16}, {8, 12}, {16, 4}},
                                                          {4, 16},
                                                          4,
                                                          {8, 1, 10.332161874641562}},
                                         HandMadeBandCase{
                                             "F2OnASample",
                                             {{0.0625, 4}, {0.125, 12}, {0.25, 16}, {0.5, 12}, {1, 8}, {2, 4}},
                                             {0.25, 16},
                                             4,
                                             {8, 0.09678516578939018, 1}},
                                         HandMadeBandCase{"ReEqualToRmax",
                                                          {{0.5, 4}, {1, 8}, {2, 12}, {4, 16}, {8, 12}, {16, 4}},
                                                          {4, 16},
                                                          16,
                                                          {},
                                                          "Re должно быть"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PeakLeansTest, EitherWayBeyondTheTolerance) {
    const std::pair<double, bool> cases[] = {
        {1, false}, {1.029, false}, {0.971, false}, {1.031, true}, {0.969, true}, {1.25, true}, {0.8, true},
    };
    for (const auto& [symmetry, leans] : cases) EXPECT_EQ(curve::PeakLeans(symmetry), leans) << symmetry;
}

}  // namespace

/*
 * Checks the exact Russian sentences that curve::ResonanceWarnings gives for a resonance reading
 * and a decimal mark. Each row of the table holds a reading, mostly built by the helpers, the mark
 * and the expected list. The single parameterized test compares whole lists, so a changed word, an
 * extra warning or a different order fails the row.
 */
#include "curve/resonance_warnings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

curve::CurvePoint Sample(double frequency, std::size_t line = 0) { return {frequency, 30, std::nan(""), line}; }

const std::string kSpikeEnd = " пропущен как шум; резонанс прочитан по остальной кривой.";
// Follows the last listed frequency directly, hence the leading semicolon.
const std::string kResonancesEnd = "; Fs и добротности по ней ненадёжны (ящик с фазоинвертором, два динамика?).";
const std::string kRise =
    "Кривая поднимается к своей первой точке (конденсатор последовательно с динамиком, ящик?); Fs и "
    "добротности по ней ненадёжны: измерьте динамик без конденсатора, в воздухе.";

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct WarningsCase {
    const char* name;
    curve::Resonance resonance;
    const char* mark;
    std::vector<std::string> warnings;
};

curve::Resonance WithSpikes(std::vector<curve::CurvePoint> spikes) {
    curve::Resonance resonance{41.2, 23.2};
    for (const curve::CurvePoint& spike : spikes) resonance.skippedSpikes.Add(spike);
    return resonance;
}

curve::Resonance WithOtherPeaks(double fs, std::vector<double> frequencies) {
    curve::Resonance resonance{fs, 23.2};
    for (const double frequency : frequencies) resonance.otherPeaks.Add(Sample(frequency));
    return resonance;
}

// Raises all three kinds of warning at once, so that a row can pin their order: spikes, other
// resonances, rise to the low end.
curve::Resonance Everything() {
    curve::Resonance resonance = WithOtherPeaks(41.204, {63});
    resonance.skippedSpikes.Add(Sample(2.18, 12));
    resonance.risesToLowEnd = true;
    return resonance;
}

class ResonanceWarningsTest : public testing::TestWithParam<WarningsCase> {};

TEST_P(ResonanceWarningsTest, SaysWhatCastsDoubtOnTheReadingOneSentenceAWarning) {
    EXPECT_EQ(curve::ResonanceWarnings(GetParam().resonance, GetParam().mark), GetParam().warnings);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResonanceWarningsTest,
    testing::Values(
        WarningsCase{"None", {41.2, 23.2}, ",", {}},
        WarningsCase{"ASpikeFromAFile",
                     WithSpikes({Sample(2.18, 12)}),
                     ",",
                     {"Строка 12: одиночный выброс на 2,18 Гц" + kSpikeEnd}},
        WarningsCase{"ASpikeOfACurveNotReadFromAFile",
                     WithSpikes({Sample(2.18)}),
                     ",",
                     {"Одиночный выброс на 2,18 Гц" + kSpikeEnd}},
        WarningsCase{
            "MoreSpikesThanNamed",
            WithSpikes({Sample(2, 5), Sample(3, 6), Sample(4, 7), Sample(5, 8), Sample(6, 9), Sample(7, 10)}),
            ",",
            {"Строка 5: одиночный выброс на 2,00 Гц" + kSpikeEnd, "Строка 6: одиночный выброс на 3,00 Гц" + kSpikeEnd,
             "Строка 7: одиночный выброс на 4,00 Гц" + kSpikeEnd, "Строка 8: одиночный выброс на 5,00 Гц" + kSpikeEnd,
             "Пропущены как шум и другие одиночные выбросы, ещё 2."}},
        WarningsCase{"AResonanceAboveTheOneRead",
                     WithOtherPeaks(41.204, {63}),
                     ",",
                     {"На кривой несколько резонансов: 41,20 Гц (взят за Fs) и 63,00 Гц" + kResonancesEnd}},
        WarningsCase{"ResonancesOnBothSides",
                     WithOtherPeaks(41.2, {20, 63}),
                     ".",
                     {"На кривой несколько резонансов: 20.00 Гц, 41.20 Гц (взят за Fs) и 63.00 Гц" + kResonancesEnd}},
        WarningsCase{"ResonancesBelowTheOneRead",
                     WithOtherPeaks(41.2, {20, 30}),
                     ",",
                     {"На кривой несколько резонансов: 20,00 Гц, 30,00 Гц и 41,20 Гц (взят за Fs)" + kResonancesEnd}},
        WarningsCase{"MoreResonancesThanNamed",
                     WithOtherPeaks(41.2, {20, 30, 63, 80, 100, 120}),
                     ",",
                     {"На кривой несколько резонансов: 20,00 Гц, 30,00 Гц, 41,20 Гц (взят за Fs), 63,00 Гц, 80,00 Гц "
                      "и ещё 2" +
                      kResonancesEnd}},
        WarningsCase{"EveryKindInItsOrder",
                     Everything(),
                     ",",
                     {"Строка 12: одиночный выброс на 2,18 Гц" + kSpikeEnd,
                      "На кривой несколько резонансов: 41,20 Гц (взят за Fs) и 63,00 Гц" + kResonancesEnd, kRise}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

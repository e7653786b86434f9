/*
 * Builds the field texts of one calculation in three passes: draw twelve values, overwrite some so
 * that two fields coincide or one is zero, then write each as text or replace it with an empty or
 * bad one. A last step copies texts between coinciding fields, which has to come after the
 * writing. The draws come from the RandomNumberTexts passed in.
 */
#include "random_calculation_inputs.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

namespace differential {

double FieldValue(RandomNumberTexts& random) {
    static constexpr std::array<double, 14> kExtremes = {1e105,  6.4e105,  7.7e104, 1.5e157,
                                                         1e158,  3.2e205,  1e300,   1.7976931348623157e308,
                                                         1e-300, 4.9e-324, 1e-310,  2.2250738585072014e-308,
                                                         1e154,  1e-154};
    const long long pick = random.Between(0, 99);
    if (pick < 45) return random.Chance(0.9) ? random.TypicalDouble() : -random.TypicalDouble();
    if (pick < 60) return random.WideDouble();
    if (pick < 70) return random.AnyFiniteDouble();
    if (pick < 78) return random.Chance(0.7) ? 0.0 : -0.0;
    if (pick < 90) {
        const double extreme = kExtremes[random.Between(0, kExtremes.size() - 1)];
        return random.Chance(0.2) ? -extreme : extreme;
    }
    // Spans zero, subnormals and small normals: 2^52 · 2^-1126 is 2^-1074, the smallest subnormal,
    // 1 · 2^-1126 rounds to zero, and 2^52 · 2^-1000 is a normal 2^-948.
    return std::ldexp(static_cast<double>(random.Between(1, 1LL << 52)),
                      static_cast<int>(random.Between(-1126, -1000)));
}

double Beside(RandomNumberTexts& random, double other) {
    double value = random.Chance(0.2) ? -other : other;
    const long long steps = random.Chance(0.5) ? 0 : random.Between(-2, 2);
    const double toward =
        steps < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    // The steps follow the number line, so a downward step makes a negative value larger in
    // magnitude. One step up from the largest double gives infinity, which WriteDouble then writes
    // as a word.
    for (long long i = 0; i < std::llabs(steps); ++i) value = std::nextafter(value, toward);
    return value;
}

FieldTexts RandomCalculationInputs(RandomNumberTexts& random, Calculation calculation, char mark) {
    std::array<double, 12> values{};
    for (double& value : values) value = FieldValue(random);
    // Takes the field number counted from 1, whereas values and texts are indexed from 0.
    auto edit = [&](int number) -> double& { return values[number - 1]; };
    // Fields set beside another: when the values are equal the text is mostly copied too, since a
    // short written form would round the two apart.
    std::vector<std::pair<int, int>> pairs;
    auto besides = [&](int target, int source) {
        edit(target) = Beside(random, edit(source));
        pairs.emplace_back(target, source);
    };

    switch (calculation) {
    case Calculation::VasByAddedMass:
        if (random.Chance(0.15)) besides(4, 2);
        if (random.Chance(0.05)) edit(3) = 0;
        break;
    case Calculation::Rx:
        if (random.Chance(0.1)) besides(6, 5);
        break;
    case Calculation::QFactors:
        if (random.Chance(0.2)) besides(6, 5);
        if (random.Chance(0.1)) besides(9, 8);
        if (random.Chance(0.05)) edit(7) = 0;
        break;
    case Calculation::VasByBoxVolume:
        if (random.Chance(0.15)) besides(11, 10);
        break;
    }

    FieldTexts texts;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const long long pick = random.Between(0, 999);
        if (pick < 10) {
            texts[i] = "";
        } else if (pick < 40) {
            texts[i] = random.BadFieldText(mark);
        } else {
            texts[i] = random.WriteDouble(values[i], mark);
            if (random.Chance(0.15)) texts[i] = random.WithBlanks(texts[i]);
        }
    }
    for (const auto& [target, source] : pairs) {
        // A value whose sign Beside flipped is not equal and keeps its own text, unless both are
        // zero. The source's text is copied whatever it is, so an empty or malformed one then
        // fills both fields.
        if (edit(target) == edit(source) && random.Chance(0.7)) texts[target - 1] = texts[source - 1];
    }
    return texts;
}

}  // namespace differential

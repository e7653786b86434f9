#include "random_datasheet_inputs.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "random_calculation_inputs.h"

namespace differential {

namespace {

enum Input { kFs, kRmax, kRe, kF1, kF2, kD, kSd, kM, kFm, kVb, kFc, kMms, kQms, kQes };

double Uniform(RandomNumberTexts& random, double low, double high) {
    return low + (high - low) * std::ldexp(static_cast<double>(random.Bits64() >> 11), -53);
}

double LogUniform(RandomNumberTexts& random, double low, double high) {
    return std::exp(Uniform(random, std::log(low), std::log(high)));
}

// The value to a random number of decimals, as a reading or a user writes it, or as it is.
double Written(RandomNumberTexts& random, double value) {
    if (random.Chance(0.1)) return value;
    const double scale = std::pow(10.0, static_cast<double>(random.Between(0, 4)));
    return std::round(value * scale) / scale;
}

// A driver from its parameters, and what its measurements give every field.
std::array<double, kDatasheetTexts> PlausibleDriver(RandomNumberTexts& random) {
    const double fs = LogUniform(random, 15, 300);
    const double re = Uniform(random, 2, 16);
    const double qms = LogUniform(random, 1, 20);
    const double qes = LogUniform(random, 0.15, 3);
    const double bandwidth = std::sqrt(1 + qms / qes) * fs / qms;
    const double f1 = (std::sqrt(bandwidth * bandwidth + 4 * fs * fs) - bandwidth) / 2;
    const double d = Uniform(random, 20, 400);
    const double sd = 3.1415 * (d / 2000) * (d / 2000);
    const double mms = LogUniform(random, 0.5, 300);
    const double m = mms * Uniform(random, 0.1, 1);
    const double omega = 6.283 * fs;
    const double vas = 142000 * sd * sd * 1e6 / (omega * omega * mms);
    const double vb = vas * LogUniform(random, 0.2, 5);
    std::array<double, kDatasheetTexts> values{};
    values[kFs] = fs;
    values[kRmax] = re * (1 + qms / qes);
    values[kRe] = re;
    values[kF1] = f1;
    values[kF2] = f1 + bandwidth;
    values[kD] = d;
    values[kSd] = sd;
    values[kM] = m;
    values[kFm] = fs / std::sqrt(1 + m / mms);
    values[kVb] = vb;
    values[kFc] = fs * std::sqrt(1 + vas / vb);
    values[kMms] = mms;
    values[kQms] = qms;
    values[kQes] = qes;
    for (double& value : values) value = Written(random, value);
    return values;
}

}  // namespace

DatasheetTexts RandomDatasheetInputs(RandomNumberTexts& random, char mark) {
    std::array<double, kDatasheetTexts> values{};
    if (random.Chance(0.8)) {
        values = PlausibleDriver(random);
        if (random.Chance(0.2)) {
            for (long long n = random.Between(1, 2); n > 0; --n) values[random.Between(0, kDatasheetTexts - 1)] = FieldValue(random);
        }
    } else {
        for (double& value : values) value = FieldValue(random);
    }
    // Coincidences, with the texts mostly copied too, since a short written form would round them apart.
    std::vector<std::pair<int, int>> pairs;
    auto besides = [&](int target, int source) {
        values[target] = Beside(random, values[source]);
        pairs.emplace_back(target, source);
    };
    if (random.Chance(0.03)) besides(kRmax, kRe);
    if (random.Chance(0.03)) besides(kF2, kF1);
    if (random.Chance(0.03)) besides(kFm, kFs);
    if (random.Chance(0.03)) besides(kFc, kFs);

    DatasheetTexts texts;
    texts.massSource = static_cast<MassSource>(random.Between(0, 3));
    for (std::size_t i = 0; i < values.size(); ++i) {
        const long long pick = random.Between(0, 999);
        if (pick < 15) {
            texts.texts[i] = "";
        } else if (pick < 30) {
            texts.texts[i] = random.BadFieldText(mark);
        } else {
            texts.texts[i] = random.WriteDouble(values[i], mark);
            if (random.Chance(0.1)) texts.texts[i] = random.WithBlanks(texts.texts[i]);
        }
    }
    for (const auto& [target, source] : pairs) {
        if (values[target] == values[source] && random.Chance(0.7)) texts.texts[target] = texts.texts[source];
    }
    // The Q factors of a fitted model in place of the three-point reading's F1 and F2, often without
    // the user's Re too.
    if (random.Chance(0.3)) {
        texts.texts[kF1].clear();
        if (random.Chance(0.5)) texts.texts[kF2].clear();
        if (random.Chance(0.3)) texts.texts[kRe].clear();
    }
    // The cone by its diameter, by its area, by both (the diameter counts) or not at all.
    const long long cone = random.Between(0, 19);
    if (cone < 12) {
        texts.texts[kSd].clear();
    } else if (cone < 17) {
        texts.texts[kD].clear();
    } else if (cone < 19) {
        texts.texts[kD].clear();
        texts.texts[kSd].clear();
    }
    return texts;
}

}  // namespace differential

// ParseNumber and FormatNumber beside glibc's strtold and snprintf("%.15Lg"), on the same inputs.
// The mark is "." so that both sides read and write the same texts (glibc runs in the C locale).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calc/decimal_mark.h"
#include "extended_kind.h"
#include "calc/number_text.h"

namespace {

// What users type into the fields: a few digits, sometimes a fraction.
const std::vector<std::string> kShortTexts = {
    "12.5", "40", "0.00785375", "6", "32", "100", "25", "41", "8.2", "0.5", "1345.36", "-2.5",
};

// Pasted or computed values with 18 to 25 significant digits.
const std::vector<std::string> kLongTexts = {
    "3.14159265358979323846",     "17.7777777777777785672", "123456789012345678901234",
    "0.0000123456789012345678",   "999999999999999999.5",   "8911971204003484596773",
    "2.718281828459045235360287", "15.4919333848296680860", "0.400205869479965059554",
};

const std::vector<std::string> kExponentTexts = {
    "1.5e-5",  "6.02214076e23", "1e-310", "9.999e300", "2.2250738585072014e-308",
    "1.42E16", "7.85375E205",   "1e100",  "-4.5e-7",   "1.7976931348623157e308",
};

std::vector<std::string> Mixed() {
    std::vector<std::string> all = kShortTexts;
    all.insert(all.end(), kLongTexts.begin(), kLongTexts.end());
    all.insert(all.end(), kExponentTexts.begin(), kExponentTexts.end());
    return all;
}

const std::vector<std::string>& Inputs(int set) {
    static const std::vector<std::string> mixed = Mixed();
    switch (set) {
    case 0: return kShortTexts;
    case 1: return kLongTexts;
    case 2: return kExponentTexts;
    default: return mixed;
    }
}

const char* SetName(int set) {
    constexpr const char* names[] = {"short", "long", "exponent", "mixed"};
    return names[set];
}

// The engine's labels also name the arithmetic it runs on.
std::string EngineLabel(int set) { return std::string(SetName(set)) + ", " + bench::ExtendedKind(); }

// The values the formatting benchmarks write: the same texts, stored as doubles.
std::vector<double> Values(int set) {
    std::vector<double> values;
    for (const std::string& text : Inputs(set)) values.push_back(std::strtod(text.c_str(), nullptr));
    return values;
}

void ParseNumber(benchmark::State& state) {
    calc::LoadDecimalMark(".");
    const auto& texts = Inputs(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::ParseNumber(texts[i]));
        if (++i == texts.size()) i = 0;
    }
    state.SetLabel(EngineLabel(static_cast<int>(state.range(0))));
}

void GlibcStrtold(benchmark::State& state) {
    const auto& texts = Inputs(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtold(texts[i].c_str(), nullptr));
        if (++i == texts.size()) i = 0;
    }
    state.SetLabel(SetName(static_cast<int>(state.range(0))));
}

void FormatNumber(benchmark::State& state) {
    calc::LoadDecimalMark(".");
    const std::vector<double> values = Values(static_cast<int>(state.range(0)));
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calc::FormatNumber(values[i]));
        if (++i == values.size()) i = 0;
    }
    state.SetLabel(EngineLabel(static_cast<int>(state.range(0))));
}

void GlibcSnprintf(benchmark::State& state) {
    const std::vector<double> values = Values(static_cast<int>(state.range(0)));
    char buffer[64];
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15Lg", static_cast<long double>(values[i])));
        benchmark::ClobberMemory();
        if (++i == values.size()) i = 0;
    }
    state.SetLabel(SetName(static_cast<int>(state.range(0))));
}

}  // namespace

BENCHMARK(ParseNumber)->DenseRange(0, 3);
BENCHMARK(GlibcStrtold)->DenseRange(0, 3);
BENCHMARK(FormatNumber)->DenseRange(0, 3);
BENCHMARK(GlibcSnprintf)->DenseRange(0, 3);

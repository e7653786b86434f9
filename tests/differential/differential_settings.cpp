/*
 * Supplies the case count and the random seeds of the differential tests. The first call of
 * Settings reads both from the environment and prints them, so that a run can be repeated;
 * PropertySeed then mixes the seed with a property's number.
 */
#include "differential_settings.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace differential {

namespace {

constexpr long long kDefaultCasesPerProperty = 50000;
constexpr std::uint64_t kDefaultSeed = 20040604;

// An unset or empty variable gives the fallback silently, an unparsable one with a message. Base 0
// accepts prefixes: "0x10" reads as 16 and "010" as 8.
template <typename Number>
Number FromEnvironment(const char* name, Number fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    try {
        return static_cast<Number>(std::stoull(text, nullptr, 0));
    } catch (const std::exception&) {
        std::fprintf(stderr, "%s=%s is not a number; using %llu\n", name, text,
                     static_cast<unsigned long long>(fallback));
        return fallback;
    }
}

}  // namespace

const DifferentialSettings& Settings() {
    static const DifferentialSettings settings = [] {
        const DifferentialSettings read{FromEnvironment("PARVEK_DIFFERENTIAL_CASES", kDefaultCasesPerProperty),
                                        FromEnvironment("PARVEK_DIFFERENTIAL_SEED", kDefaultSeed)};
        std::printf(
            "differential: seed %llu (PARVEK_DIFFERENTIAL_SEED), %lld random cases per property "
            "(PARVEK_DIFFERENTIAL_CASES)\n",
            static_cast<unsigned long long>(read.seed), read.casesPerProperty);
        return read;
    }();
    return settings;
}

// The arithmetic wraps modulo 2^64. Each step is reversible, so under one seed two different
// property numbers cannot get the same result.
std::uint64_t PropertySeed(std::uint64_t property) {
    // splitmix64 of seed and property: distinct, well-mixed streams.
    std::uint64_t z = Settings().seed + 0x9E3779B97F4A7C15ULL * (property + 1);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

}  // namespace differential

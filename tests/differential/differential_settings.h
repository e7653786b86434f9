// How many random cases each property runs and from which seed, read once from the environment
// (PARVEK_DIFFERENTIAL_CASES, PARVEK_DIFFERENTIAL_SEED).
#pragma once

#include <cstdint>

namespace differential {

struct DifferentialSettings {
    long long casesPerProperty;
    std::uint64_t seed;
};

const DifferentialSettings& Settings();

// The seed of one property's stream, so each property repeats on its own.
std::uint64_t PropertySeed(std::uint64_t property);

}  // namespace differential

#include "scale_by_power_of_ten.h"

#include <algorithm>
#include <array>

#include "nearest_power_of_ten.h"

namespace calc {

namespace {

// P1[i] = 10^i, P2[j] = 10^(32·j) and P3[j] = 10^(512·j), each the nearest extended value;
// entry 0 of P2 and P3 is unused.
struct PowerTable {
    std::array<Extended, 32> p1;
    std::array<Extended, 16> p2;
    std::array<Extended, 10> p3;

    PowerTable() {
        for (unsigned i = 0; i < p1.size(); ++i) p1[i] = NearestPowerOfTen(i);
        for (unsigned j = 0; j < p2.size(); ++j) p2[j] = NearestPowerOfTen(32 * j);
        for (unsigned j = 0; j < p3.size(); ++j) p3[j] = NearestPowerOfTen(512 * j);
    }
};

const PowerTable& Table() {
    static const PowerTable table;
    return table;
}

// Past this k the steps of 10^4608 give infinity for every nonzero finite x: 3 · 4608 + 5119.
constexpr unsigned kLargestStepped = 18943;

}  // namespace

const Extended& SmallPowerOfTen(unsigned k) { return Table().p1[k]; }

Extended ScaleByPowerOfTen(Extended x, int k) {
    if (k == 0) return x;
    const bool divide = k < 0;
    unsigned n = divide ? 0u - static_cast<unsigned>(k) : static_cast<unsigned>(k);
    if (divide && n >= 5120) return x.IsNegative() ? -Extended(0) : Extended(0);

    const PowerTable& table = Table();
    auto apply = [divide](Extended value, Extended power) { return divide ? value / power : value * power; };
    // Beyond the table, steps of 10^4608 come first. Three of them overflow any nonzero finite x,
    // so a larger k cannot change the result and is cut down to keep the steps few.
    if (!divide && n >= 5120) {
        for (n = std::min(n, kLargestStepped); n >= 5120; n -= 4608) x = apply(x, table.p3[9]);
    }
    x = apply(x, table.p1[n % 32]);
    if (const unsigned j = (n / 32) % 16; j != 0) x = apply(x, table.p2[j]);
    if (const unsigned j = n / 512; j != 0) x = apply(x, table.p3[j]);
    return x;
}

}  // namespace calc

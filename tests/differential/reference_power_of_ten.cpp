/*
 * Multiplies or divides by a power of ten split into at most three table factors, with n = i +
 * 32·j + 512·l. The tables are built once, on first use. The factors are applied from the smallest
 * group up, and that order fixes the intermediate roundings.
 */
#include "reference_power_of_ten.h"

#include <array>
#include <stdexcept>

namespace differential {

namespace {

struct PowerTable {
    std::array<Ext, 32> p1;  // 10^i
    std::array<Ext, 16> p2;  // 10^(32·j), j >= 1
    std::array<Ext, 10> p3;  // 10^(512·j), j >= 1

    PowerTable() {
        const ExtendedRange range;
        for (unsigned long i = 0; i < p1.size(); ++i) p1[i] = NearestPowerOfTen(i);
        for (unsigned long j = 1; j < p2.size(); ++j) p2[j] = NearestPowerOfTen(32 * j);
        for (unsigned long j = 1; j < p3.size(); ++j) p3[j] = NearestPowerOfTen(512 * j);
    }
};

const PowerTable& Table() {
    static const PowerTable table;
    return table;
}

}  // namespace

Ext ReferenceScaleByPowerOfTen(const Ext& x, long long k) {
    if (k == 0) return x;
    const bool divide = k < 0;
    // Negating after the cast is well defined even for the lowest long long.
    const unsigned long long n = divide ? -static_cast<unsigned long long>(k) : k;
    if (n >= 5120) {
        if (!divide) throw std::logic_error("power of ten beyond the table");
        Ext zero;
        mpfr_set_zero(zero.get(), x.IsNegative() ? -1 : 1);
        return zero;
    }
    const PowerTable& table = Table();
    auto apply = [divide](const Ext& value, const Ext& power) {
        return divide ? Div(value, power) : Mul(value, power);
    };
    // Entry 0 of p2 and p3 is not filled, hence the two tests below. For n = 1000 the factors are
    // 10^8, 10^480 and 10^512.
    Ext result = apply(x, table.p1[n % 32]);
    if ((n / 32) % 16 != 0) result = apply(result, table.p2[(n / 32) % 16]);
    if (n / 512 != 0) result = apply(result, table.p3[n / 512]);
    return result;
}

}  // namespace differential

#include <algorithm>
#include <cmath>

#include "floating_point_env.h"
#include "decimal_mark.h"
#include "exceptions.h"
#include "number_text.h"
#include "scale_by_power_of_ten.h"

namespace calc {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reading of the exponent stops right after the digit that brings it to this value or more.
constexpr int kExponentDigitsStop = 500;

// Any exponent below this scales to zero; clamping keeps a huge digit count within int.
constexpr long long kSmallestScale = -6000;

}  // namespace

Extended ParseNumber(std::string_view text) {
    const char mark = DecimalMark();
    const std::size_t size = text.size();
    std::size_t i = 0;
    auto skipSpaces = [&] {
        while (i < size && text[i] == ' ') ++i;
    };

    skipSpaces();
    bool negative = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }

    Extended value = 0;
    long long powerOfTen = 0;
    const std::size_t numberStart = i;
    while (i < size && IsDigit(text[i])) {
        value = value * 10;
        value = value + (text[i] - '0');
        ++i;
    }
    if (i < size && text[i] == mark) {
        ++i;
        const std::size_t fractionStart = i;
        while (i < size && IsDigit(text[i])) {
            value = value * 10;
            value = value + (text[i] - '0');
            ++i;
        }
        powerOfTen = -static_cast<long long>(i - fractionStart);
    }
    bool valid = i != numberStart;

    if (valid && i < size && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        bool exponentNegative = false;
        if (i < size && (text[i] == '+' || text[i] == '-')) {
            exponentNegative = text[i] == '-';
            ++i;
        }
        int exponent = 0;
        while (i < size && IsDigit(text[i]) && exponent < kExponentDigitsStop) {
            exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        powerOfTen += exponentNegative ? -exponent : exponent;
    }
    skipSpaces();
    valid = valid && i == size;

    if (valid) {
        // Overflow is sticky under the digit steps and the scaling, except where a huge negative
        // power turns an overflowed accumulator into zero: so look before and after the scaling.
        const bool digitsOverflowed = std::isinf(value);
        value = ScaleByPowerOfTen(value, static_cast<int>(std::max(powerOfTen, kSmallestScale)));
        valid = !digitsOverflowed && !std::isinf(value);
        if (negative) value = -value;
    }
    ClearFloatingPointFlags();
    if (!valid) throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return value;
}

}  // namespace calc

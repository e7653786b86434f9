#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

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

// The accumulator A of the digit steps, A := A × 10 then A := A + d, each rounded to extended.
// While A × 10 + d stays below 2^64 every step is exact in extended, so the digits gather in an
// integer first and move to extended arithmetic only when the value outgrows it.
class DigitAccumulator {
public:
    void Add(int digit) {
        if (!inExtended_) {
            if (exact_ < kMaxExact / 10 || (exact_ == kMaxExact / 10 && digit <= int(kMaxExact % 10))) {
                exact_ = exact_ * 10 + static_cast<unsigned>(digit);
                return;
            }
            rounded_ = exact_;
            inExtended_ = true;
        }
        rounded_ = rounded_ * 10;
        rounded_ = rounded_ + digit;
    }

    Extended Value() const { return inExtended_ ? rounded_ : Extended(exact_); }

private:
    static constexpr std::uint64_t kMaxExact = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t exact_ = 0;
    Extended rounded_ = 0;
    bool inExtended_ = false;
};

// The common text: digits, perhaps the mark and more digits, nothing else, and at most 19 digits,
// so that they make an integer below 2^64. Its value is that integer scaled by 10^-k as the general
// path scales it: one division by the exact 10^k. Nothing for any other text.
std::optional<Extended> ParsePlainDecimal(std::string_view text, std::string_view mark) {
    constexpr std::size_t kMostDigits = 19;
    const std::size_t size = text.size();
    // Blanks and signs come before the mark in the general path's reading, whatever the mark is.
    if (size == 0 || text[0] == ' ' || text[0] == '+' || text[0] == '-') return std::nullopt;
    std::size_t i = 0;
    std::uint64_t integer = 0;
    while (i < size && IsDigit(text[i])) integer = integer * 10 + static_cast<unsigned>(text[i++] - '0');
    std::size_t digitCount = i;
    unsigned fractionDigits = 0;
    if (i < size && text.substr(i).starts_with(mark)) {
        i += mark.size();
        const std::size_t fractionStart = i;
        while (i < size && IsDigit(text[i])) integer = integer * 10 + static_cast<unsigned>(text[i++] - '0');
        fractionDigits = static_cast<unsigned>(i - fractionStart);
        digitCount += fractionDigits;
    }
    if (i != size || digitCount > kMostDigits) return std::nullopt;
    const Extended digits = integer;
    return fractionDigits == 0 ? digits : digits / SmallPowerOfTen(fractionDigits);
}

}  // namespace

Extended ParseNumber(std::string_view text) {
    const std::string_view mark = DecimalMark();
    if (const auto plain = ParsePlainDecimal(text, mark)) {
        Extended::ClearProcessorFlags();
        return *plain;
    }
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

    DigitAccumulator digits;
    long long powerOfTen = 0;
    const std::size_t numberStart = i;
    while (i < size && IsDigit(text[i])) digits.Add(text[i++] - '0');
    if (text.substr(i).starts_with(mark)) {
        i += mark.size();
        const std::size_t fractionStart = i;
        while (i < size && IsDigit(text[i])) digits.Add(text[i++] - '0');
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

    Extended value = 0;
    if (valid) {
        value = digits.Value();
        // Overflow is sticky under the digit steps and the scaling, except where a huge negative
        // power turns an overflowed accumulator into zero: so look before and after the scaling.
        const bool digitsOverflowed = value.IsInf();
        value = ScaleByPowerOfTen(value, static_cast<int>(std::max(powerOfTen, kSmallestScale)));
        valid = !digitsOverflowed && !value.IsInf();
        if (negative) value = -value;
    }
    Extended::ClearProcessorFlags();
    if (!valid) throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return value;
}

}  // namespace calc

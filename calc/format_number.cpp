#include <cstdint>

#include "decimal_mark.h"
#include "number_text.h"
#include "scale_by_power_of_ten.h"

namespace calc {

namespace {

constexpr std::uint64_t kTen15 = 1'000'000'000'000'000ULL;
constexpr std::uint64_t kTen17 = 100'000'000'000'000'000ULL;
constexpr std::uint64_t kTen18 = 1'000'000'000'000'000'000ULL;

// The 15 significant digits of |x| (d1 never 0) and the decimal exponent E, |x| ≈ 0.d1d2… × 10^E.
struct Digits15 {
    std::uint64_t digits;
    int exponent;
};

Digits15 RoundTo15Digits(Extended magnitude) {
    // 19728/65536 stands for log10 2; the estimate is the true exponent or, for values below 1,
    // one more than it, which shows as a scaled value below 10^17.
    int exponent = ((magnitude.BinaryExponent() * 19728) >> 16) + 1;
    auto eighteenDigits = [magnitude](int e) { return ScaleByPowerOfTen(magnitude, 18 - e).RoundToInteger(); };
    Extended scaled = eighteenDigits(exponent);
    if (scaled < kTen17) scaled = eighteenDigits(--exponent);
    if (scaled >= kTen18) {
        scaled = scaled / 10;
        scaled = scaled.RoundToInteger();
        ++exponent;
    }
    const std::uint64_t s = scaled.ToUint64();
    std::uint64_t digits = s / 1000;
    // Half up, decided by the sixteenth digit alone.
    if ((s / 100) % 10 >= 5) ++digits;
    if (digits >= kTen15) {
        digits /= 10;
        ++exponent;
    }
    return {digits, exponent};
}

std::string FormatFinite(Extended value) {
    const auto [digits15, exponent] = RoundTo15Digits(Abs(value));

    char digits[15];
    std::uint64_t rest = digits15;
    for (int k = 14; k >= 0; --k) {
        digits[k] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    }
    int count = 15;
    while (digits[count - 1] == '0') --count;

    const std::string_view mark = DecimalMark();
    std::string text;
    text.reserve(24);
    if (value < 0) text += '-';
    if (exponent > 15 || exponent < -3) {
        text += digits[0];
        if (count > 1) {
            text += mark;
            text.append(digits + 1, count - 1);
        }
        text += 'E';
        text += std::to_string(exponent - 1);
    } else if (exponent >= 1) {
        if (count <= exponent) {
            text.append(digits, count);
            text.append(exponent - count, '0');
        } else {
            text.append(digits, exponent);
            text += mark;
            text.append(digits + exponent, count - exponent);
        }
    } else {
        text += '0';
        text += mark;
        text.append(-exponent, '0');
        text.append(digits, count);
    }
    return text;
}

}  // namespace

std::string FormatNumber(Extended value) {
    auto format = [value]() -> std::string {
        if (value.IsNaN()) return "NAN";
        if (value.IsInf()) return value < 0 ? "-INF" : "INF";
        if (value == 0) return "0";
        return FormatFinite(value);
    };
    std::string text = format();
    // No flag stays pending: neither this conversion's nor those of the arithmetic before it.
    Extended::ClearProcessorFlags();
    return text;
}

}  // namespace calc

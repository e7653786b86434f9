/*
 * Turns decimal text into doubles. ReadNumber moves a cursor over sign, digits, fraction and
 * exponent and gathers up to 19 significant digits in an integer, eight at a time where it can. It
 * then converts by one multiplication or division with a power of ten, or hands the rebuilt digits
 * to strtod. ReadWholeNumber and ReadBlankSeparatedNumbers both run on it and differ in what an
 * early stop of the cursor means: the first gives no value, the second drops that field and goes
 * on to the next.
 */
#include "number_reading.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace curve {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Only `a` is lowered, so `b` must be given in lower case.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != b[i]) return false;
    return true;
}

// Indexed by the exponent. 1e22 is the last power of ten a double holds exactly, so a longer table
// would break the single rounding ReadNumber relies on.
const double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// strtod of the digits followed by "e" and the exponent; on the stack where the digits are few.
double StrtodOfDigits(std::string_view integerDigits, std::string_view fractionDigits, long exponent) {
    constexpr std::size_t kExponentRoom = 24;  // "e", a sign, the digits of a long, the terminating zero
    const std::size_t digits = integerDigits.size() + fractionDigits.size();
    char stackBuffer[128];
    std::string heapBuffer;
    char* text = stackBuffer;
    if (digits + kExponentRoom > sizeof stackBuffer) {
        heapBuffer.resize(digits + kExponentRoom);
        text = heapBuffer.data();
    }
    char* end = std::copy(integerDigits.begin(), integerDigits.end(), text);
    end = std::copy(fractionDigits.begin(), fractionDigits.end(), end);
    *end++ = 'e';
    // The byte held back here is for the terminating zero.
    end = std::to_chars(end, text + digits + kExponentRoom - 1, exponent).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

// Eight digits in a word loaded from memory in the order they are written, and their value.
bool AreEightDigits(std::uint64_t word) {
    // A high nibble of 3 alone would let ':' to '?' through; adding 6 lifts those to 0x40 and
    // above, while '9' only reaches 0x3f.
    return ((word & 0xf0f0f0f0f0f0f0f0) | (((word + 0x0606060606060606) & 0xf0f0f0f0f0f0f0f0) >> 4)) ==
           0x3333333333333333;
}

std::uint64_t EightDigitsValue(std::uint64_t word) {
    word -= 0x3030303030303030;
    word = word * 10 + (word >> 8);  // pairs of digits in every other byte
    const std::uint64_t pairs = 0x000000ff000000ff;
    // For "12345678" the pairs are 12, 34, 56 and 78. The upper halves of the products hold
    // 12·1000000 + 56·100 and 34·10000 + 78, which add up to 12345678.
    return (((word & pairs) * 0x000f424000000064) + (((word >> 16) & pairs) * 0x0000271000000001)) >> 32;
}

// Where eight digits begin at `p`, with `end` at least eight further, the word they make.
bool LoadEightDigits(const char* p, const char* end, std::uint64_t& word) {
    // The arithmetic on the word needs the first digit in the lowest byte; elsewhere the
    // digit-by-digit loops do all the work.
    if constexpr (std::endian::native != std::endian::little) return false;
    if (end - p < 8) return false;
    std::memcpy(&word, p, sizeof word);
    return AreEightDigits(word);
}

}  // namespace

// The value is computed exactly where digits and exponent are few, else by strtod on a text without a
// decimal point, which no locale reads differently.
std::optional<double> ReadNumber(const char*& p, const char* const end, char mark, int scale) {
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (p != end && IsLetter(*p)) {
        const char* const wordStart = p;
        while (p != end && IsLetter(*p)) ++p;
        // The whole run of letters is compared, so "info" is not taken for "inf".
        const std::string_view word(wordStart, static_cast<std::size_t>(p - wordStart));
        if (EqualsIgnoringCase(word, "nan")) return std::nan("");
        if (EqualsIgnoringCase(word, "inf") || EqualsIgnoringCase(word, "infinity"))
            return negative ? -HUGE_VAL : HUGE_VAL;
        return std::nullopt;
    }

    std::uint64_t mantissa = 0;  // the first 19 significant digits
    int significant = 0;
    bool inexact = false;  // a nonzero digit beyond them
    long exponent = 0;     // of the last digit in the mantissa
    std::uint64_t word = 0;
    // Set before the zeros are skipped, so that "0" still counts as having digits.
    const char* const integerStart = p;
    while (p != end && *p == '0') ++p;
    // Eleven digits and eight more make 19, the most that always fit in 64 bits.
    while (significant <= 11 && LoadEightDigits(p, end, word)) {
        mantissa = mantissa * 100000000 + EightDigitsValue(word);
        significant += 8;
        p += 8;
    }
    for (; p != end && IsDigit(*p); ++p) {
        if (significant < 19) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
            ++significant;
        } else {
            inexact = inexact || *p != '0';
            // A dropped integer digit still moves the decimal place; a dropped fraction digit does
            // not.
            ++exponent;
        }
    }
    const std::string_view integerDigits(integerStart, static_cast<std::size_t>(p - integerStart));
    std::string_view fractionDigits;
    if (p != end && (*p == '.' || *p == mark)) {
        const char* const fractionStart = ++p;
        // Zeros ahead of the first significant digit only shift the exponent: "0.00125" gives
        // mantissa 125 and exponent -5.
        if (significant == 0) {
            while (p != end && *p == '0') ++p;
            exponent -= p - fractionStart;
        }
        while (significant <= 11 && LoadEightDigits(p, end, word)) {
            mantissa = mantissa * 100000000 + EightDigitsValue(word);
            significant += 8;
            exponent -= 8;
            p += 8;
        }
        for (; p != end && IsDigit(*p); ++p) {
            if (significant < 19) {
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
                ++significant;
                --exponent;
            } else {
                inexact = inexact || *p != '0';
            }
        }
        fractionDigits = std::string_view(fractionStart, static_cast<std::size_t>(p - fractionStart));
    }
    // "5." and ".5" pass, a lone "." does not.
    if (integerDigits.empty() && fractionDigits.empty()) return std::nullopt;
    long written = 0;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
        if (p == end || !IsDigit(*p)) return std::nullopt;
        // Further exponent digits are consumed but no longer counted, so `written` stays below a
        // million and cannot overflow.
        for (; p != end && IsDigit(*p); ++p)
            if (written < 100000) written = written * 10 + (*p - '0');
        if (negativeExponent) written = -written;
    }
    // Added to the decimal exponent, the scale costs no second rounding: "12.5" with scale 3
    // becomes 125 and exponent 2, so 12500.
    written += scale;
    exponent += written;

    double value = 0;
    // Mantissa and power are both exact doubles here, so the one operation rounds once, to the
    // nearest double.
    if (!inexact && mantissa < (std::uint64_t{1} << 53) && exponent >= -22 && exponent <= 22) {
        const double m = static_cast<double>(mantissa);
        value = exponent >= 0 ? m * kPowersOfTen[exponent] : m / kPowersOfTen[-exponent];
    } else {
        // The digits are passed on without their point, hence the exponent lowered by the
        // fraction's length.
        value = StrtodOfDigits(integerDigits, fractionDigits, written - static_cast<long>(fractionDigits.size()));
    }
    return negative ? -value : value;
}

std::optional<double> ReadWholeNumber(std::string_view text, char mark, int scale) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const std::optional<double> value = ReadNumber(p, end, mark, scale);
    return p == end ? value : std::nullopt;
}

void ReadBlankSeparatedNumbers(std::string_view line, std::optional<double>* values, std::size_t count) {
    const char* p = line.data();
    const char* const end = p + line.size();
    for (std::size_t i = 0; i < count; ++i) {
        while (p != end && IsBlank(*p)) ++p;
        // Entries from here on keep what the caller put in them, so they must come in empty.
        if (p == end) return;
        values[i] = ReadNumber(p, end, '.');
        // A field such as "12.5Hz" or "3,5" is dropped whole, and skipping its rest keeps later
        // fields in their own places.
        if (p != end && !IsBlank(*p)) {
            values[i].reset();
            while (p != end && !IsBlank(*p)) ++p;
        }
    }
}

}  // namespace curve

// Random number texts and doubles that crowd the hard places of the conversions: 16 to 25 digits,
// halfway points of both formats, both ends of both exponent ranges, subnormals, both marks,
// blanks, leading zeros, signs, and texts that are almost numbers.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace differential {

class RandomNumberTexts {
public:
    explicit RandomNumberTexts(std::uint64_t seed) : bits_(seed) {}

    char Mark() { return Chance(0.5) ? ',' : '.'; }
    bool Chance(double probability) { return std::uniform_real_distribution<double>(0, 1)(bits_) < probability; }
    long long Between(long long low, long long high) {
        return std::uniform_int_distribution<long long>(low, high)(bits_);
    }
    std::uint64_t Bits64() { return bits_(); }

    // Any text for ParseNumber: numbers across the whole extended range, written every way, and near-numbers.
    std::string ParseText(char mark);
    // A field text around the double range, for the trim, parse and double store, often with blanks around.
    std::string StoreText(char mark);
    // A text that is not a number, or a number outside the double range.
    std::string BadFieldText(char mark);
    std::string WithBlanks(const std::string& text);

    // A double for FormatNumber: any bit pattern, or one beside a rounding boundary of the 15-digit format.
    double FormatValue();
    double AnyFiniteDouble();
    // A measurement-like value: a few significant digits, between 0.01 and 10000.
    double TypicalDouble();
    // Any magnitude, often far out, with a random sign.
    double WideDouble();
    // A double as a user may type it: shortest, 17 digits, fewer, scientific or fixed.
    std::string WriteDouble(double value, char mark);

private:
    std::string DigitsText(char mark);
    std::string AnchorText(char mark, bool doublesOnly);
    std::string SpecialText(char mark);
    std::string LongText(char mark);
    std::string Mutated(std::string text, char mark);
    // The value 0.digits × 10^point in one of several layouts, with random decorations.
    std::string WriteDecimal(std::string digits, long long point, char mark);
    std::string RandomDigits(long long count);
    long long DigitCount();
    double NearestDouble(const std::string& digits, long long point);
    double Nudged(double value, int maxSteps);

    std::mt19937_64 bits_;
};

// Fixed doubles beside the boundaries of the format: powers of ten, carries at the 15th digit,
// halfway points at the 16th digit, the ends of the range, and the examples of the number format.
std::vector<double> HardFormatValues();

}  // namespace differential

// The numbers of an impedance file read bit for bit as the C library's strtod reads them in the C
// locale: hard cases from a table and random decimal texts, with decimal points and decimal commas,
// and in a unit of a power of ten.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "curve/impedance_file.h"
#include "curve/number_reading.h"

namespace {

std::uint64_t Bits(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

double Strtod(const std::string& text) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    EXPECT_EQ(*end, '\0') << text;
    return value;
}

// Every text as the phase column of its own line, blank-separated with decimal points or
// semicolon-separated with decimal commas; each read value must have strtod's bits.
void ExpectReadAsStrtodReads(const std::vector<std::string>& texts) {
    for (const bool decimalComma : {false, true}) {
        SCOPED_TRACE(decimalComma ? "decimal comma" : "decimal point");
        std::string file;
        for (std::size_t i = 0; i < texts.size(); ++i) {
            std::string number = texts[i];
            if (decimalComma)
                for (char& c : number)
                    if (c == '.') c = ',';
            file += std::to_string(i + 1) + (decimalComma ? ";1;" : " 1 ") + number + "\n";
        }
        const curve::ImpedanceCurve curve = curve::ReadImpedanceFile(file);
        ASSERT_EQ(curve.points.size(), texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i)
            EXPECT_EQ(Bits(curve.points[i].phase), Bits(Strtod(texts[i]))) << texts[i];
    }
}

TEST(NumberReadingTest, HardCasesReadAsStrtodReadsThem) {
    ExpectReadAsStrtodReads({
        "0",
        "-0",
        "0.0",
        "00000",
        ".5",
        "5.",
        "-.5e-1",
        // around 2^53, where the exact computation ends
        "9007199254740991",
        "9007199254740992",
        "9007199254740993",
        "9007199254740993.0000000000000000000001",
        "9007199254740994",
        "9007199254740995",
        "18014398509481985",
        // the largest exact powers of ten and the first inexact ones
        "1e22",
        "1e23",
        "1e-22",
        "1e-23",
        "4503599627370495e22",
        "4503599627370496e-22",
        // 19 and 20 significant digits, with the twentieth zero and not; beyond what 64 bits hold
        "1234567890123456789",
        "184467440737.09551617",
        "36893488147419103233",
        "12345678901234567890",
        "12345678901234567891",
        "0.00000000012345678901234567891",
        "1.00000000000000000001",
        "0.99999999999999999999",
        "123456789012345678901234567890",
        // halfway between two doubles, and a digit far out that decides the rounding
        "7.2057594037927933e16",
        "7.20575940379279335e16",
        "7.205759403792793350000000000000001e16",
        "2.2250738585072011e-308",
        "2.2250738585072014e-308",
        "1.7976931348623157e308",
        "1.7976931348623158e308",
        "4.9406564584124654e-324",
        "2.4703282292062327e-324",
        "2.4703282292062328e-324",
        "1e-400",
        "0.1",
        "0.3",
        "1.448997445238699",
        "3.0517578125e-05",
        "8.98846567431158e307",
        // eight digits at a time and the digits left over
        "12345678",
        "123456789",
        "1234567812345678",
        "12345678.12345678",
        "0.0000000012345678123",
        "99999999.99999999",
        "00000000000000001234567890",
        "0.00000000000000000000000000000001",
        // exponents that overrun what is kept of them
        "0e999999999999",
        "1e-99999999999",
        "0.000000000000000000000000000000000000001e39",
        "100000000000000000000000000000000000000e-38",
    });
}

// A random decimal text: digits before and after the point (leading zeros, long runs of 0 and 9 and
// digits beyond the nineteenth among them), an exponent or not.
std::string RandomDecimal(std::mt19937_64& random) {
    const auto below = [&](unsigned n) { return static_cast<unsigned>(random() % n); };
    const auto digits = [&](unsigned count) {
        std::string text;
        const unsigned style = below(4);
        for (unsigned i = 0; i < count; ++i) {
            const char digit = static_cast<char>('0' + below(10));
            text += style == 0 ? '0' : style == 1 && below(4) != 0 ? '9' : digit;
        }
        return text;
    };
    std::string text;
    if (below(3) == 0) text += below(2) == 0 ? '-' : '+';
    const std::string integer = digits(below(24));
    const std::string fraction = below(4) != 0 ? digits(below(28)) : "";
    text += integer;
    if (!fraction.empty() || below(2) == 0) {
        text += '.';
        text += fraction;
    }
    if (integer.empty() && fraction.empty()) text += '1';
    if (below(2) == 0) {
        text += below(2) == 0 ? 'e' : 'E';
        text += std::to_string(static_cast<int>(below(700)) - 350);
    }
    return text;
}

// Doubles written with up to 17 significant digits, and that text with its last digit moved by one:
// the texts measurement programs write, and the texts nearest to halfway between two doubles.
std::string RandomWrittenDouble(std::mt19937_64& random) {
    std::uniform_real_distribution<double> exponent(-30, 30);
    const double value = std::pow(10.0, exponent(random));
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", static_cast<int>(1 + random() % 17), value);
    std::string text = buffer;
    const std::size_t last = text.find_last_of("0123456789", text.find('e'));
    if (random() % 2 == 0 && last != std::string::npos && text[last] != '0' && text[last] != '9')
        text[last] = static_cast<char>(text[last] + (random() % 2 == 0 ? 1 : -1));
    return text;
}

TEST(NumberReadingTest, RandomDecimalTextsReadAsStrtodReadsThem) {
    std::mt19937_64 random(20240611);
    for (int file = 0; file < 20; ++file) {
        std::vector<std::string> texts;
        while (texts.size() < 5000) {
            std::string text = texts.size() % 2 == 0 ? RandomDecimal(random) : RandomWrittenDouble(random);
            if (std::isfinite(std::strtod(text.c_str(), nullptr)))
                texts.push_back(std::move(text));  // a phase is finite
        }
        ExpectReadAsStrtodReads(texts);
        if (testing::Test::HasFailure()) return;
    }
}

// A text read in a unit of 10^scale is the decimal it writes times that power, rounded once: what
// strtod reads with the exponent raised by the scale.
TEST(NumberReadingTest, ScaledNumbersReadAsTheDecimalTimesThePower) {
    std::mt19937_64 random(20240612);
    std::vector<std::string> texts = {"0.04501", "0.1", "4.501e-5", "1e-3", "0.0000000123456789012345678901", "0"};
    while (texts.size() < 20000)
        texts.push_back(texts.size() % 2 == 0 ? RandomDecimal(random) : RandomWrittenDouble(random));
    for (const std::string& text : texts) {
        const std::size_t e = text.find_first_of("eE");
        const long exponent = e == std::string::npos ? 0 : std::strtol(text.c_str() + e + 1, nullptr, 10);
        for (const int scale : {3, 6}) {
            const std::string scaled = text.substr(0, e) + "e" + std::to_string(exponent + scale);
            const std::optional<double> value = curve::ReadWholeNumber(text, '.', scale);
            ASSERT_TRUE(value.has_value()) << text;
            EXPECT_EQ(Bits(*value), Bits(Strtod(scaled))) << text << " in 10^" << scale;
        }
    }
}

}  // namespace

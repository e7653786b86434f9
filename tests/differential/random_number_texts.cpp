/*
 * Produces the random inputs of the differential tests: number texts for parsing and storing, and
 * doubles for formatting. Most texts start as a digit string and a decimal point position, meaning
 * 0.digits · 10^point, which WriteDecimal spells in one of many equivalent notations. The digits
 * are either random or taken from an Anchor, an exact binary value such as a rounding boundary,
 * cut just below or above it. Other generators take fixed odd texts, corrupt good ones or write a
 * double through the standard library. HardFormatValues stands apart: it uses no random source and
 * returns the same list on every call.
 */
#include "random_number_texts.h"

#include "exact_formats.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace differential {

namespace {

// A 64-bit significand and its half need 65 bits, so 80 hold every anchor without rounding.
constexpr mpfr_prec_t kAnchorPrecision = 80;

// A negative count gives an empty string instead of a huge size.
std::string Zeros(long long count) { return std::string(static_cast<std::size_t>(std::max(0LL, count)), '0'); }

// An exact binary value with room for the halfway points of both formats.
class Anchor {
public:
    // MPFR starts the value as NaN, so it must be set before Digits is called.
    Anchor() { mpfr_init2(value_, kAnchorPrecision); }
    ~Anchor() { mpfr_clear(value_); }
    // An mpfr_t points to memory it owns; a plain copy would have both destructors clear the same
    // block.
    Anchor(const Anchor&) = delete;
    Anchor& operator=(const Anchor&) = delete;
    mpfr_ptr get() { return value_; }

    // (significand + half) · 2^exponent
    void Set(std::uint64_t significand, bool plusHalf, long exponent) {
        mpfr_set_uj(value_, significand, MPFR_RNDN);
        if (plusHalf) mpfr_add_d(value_, value_, 0.5, MPFR_RNDN);
        // Relies on MPFR's wide default exponent range. With an ExtendedRange alive, 2^16384 would
        // overflow and 2^-16446 underflow, and the anchors beyond the format would be lost.
        mpfr_mul_2si(value_, value_, exponent, MPFR_RNDN);
    }

    // The first count digits, rounded by rnd, and the point: value ≈ 0.digits × 10^point.
    std::string Digits(std::size_t count, mpfr_rnd_t rnd, long long& point) {
        mpfr_exp_t exponent = 0;
        // MPFR allocates this buffer, so it is copied and then given back through mpfr_free_str. A
        // negative value would put a minus sign before the digits, which the callers do not
        // expect; all anchors are positive. For 1024 and two digits to nearest the result is 10
        // with point 4.
        char* text = mpfr_get_str(nullptr, &exponent, 10, count, value_, rnd);
        std::string digits(text);
        mpfr_free_str(text);
        point = exponent;
        return digits;
    }

private:
    mpfr_t value_;
};

// The halfway point above a positive double.
void SetDoubleMidpoint(Anchor& anchor, double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    // The shift leaves the exponent field alone only because the sign bit is zero.
    const std::uint64_t field = bits >> 52;
    const std::uint64_t fraction = bits & ((1ULL << 52) - 1);
    if (field == 0) {
        // Subnormals have no hidden bit and count in units of 2^-1074.
        anchor.Set(fraction, true, -1074);
    } else {
        // The hidden bit is put back before the half is added. For 1.0 the field is 1023 and the
        // fraction 0, which gives (2^52 + 0.5) · 2^-52 = 1 + 2^-53, halfway to the next double.
        anchor.Set(fraction | 1ULL << 52, true, static_cast<long>(field) - 1075);
    }
}

// The field must be at most 2046: 2047 would make an infinity or NaN, and anything larger would
// run into the sign bit. Excess fraction bits are masked off, so a full Bits64 may be passed.
double DoubleFromFields(std::uint64_t field, std::uint64_t fraction) {
    return std::bit_cast<double>(field << 52 | (fraction & ((1ULL << 52) - 1)));
}

}  // namespace

// The digits may start with zeros, and a count of zero gives an empty string.
std::string RandomNumberTexts::RandomDigits(long long count) {
    std::string digits;
    for (long long i = 0; i < count; ++i) digits += static_cast<char>('0' + Between(0, 9));
    return digits;
}

// Half the counts fall in 16 to 25, around the 17 digits that identify a double and the 21 that
// identify an extended value. The rest are shorter, or long enough that digits far behind those
// still decide the rounding.
long long RandomNumberTexts::DigitCount() {
    const double pick = Between(0, 99);
    if (pick < 50) return Between(16, 25);
    if (pick < 80) return Between(1, 15);
    if (pick < 95) return Between(26, 40);
    return Between(41, 80);
}

// Reads 0.digits · 10^point, so 125 with point 1 gives 1.25. Out of range, strtod returns infinity
// or a value at or near zero, and callers pass these on.
double RandomNumberTexts::NearestDouble(const std::string& digits, long long point) {
    const std::string text = "0." + digits + "e" + std::to_string(point);
    return std::strtod(text.c_str(), nullptr);
}

double RandomNumberTexts::Nudged(double value, int maxSteps) {
    const long long steps = Between(-maxSteps, maxSteps);
    const double toward =
        steps < 0 ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
    // Stops at infinity, and leaves a value that is already infinite as it is; otherwise a
    // downward step would bring it back to the largest double.
    for (long long i = 0; i < std::llabs(steps) && std::isfinite(value); ++i) value = std::nextafter(value, toward);
    return value;
}

// Spells 0.digits · 10^point in a random notation. The choices of mark position, exponent and
// extra zeros keep the magnitude exactly, so a text made from a rounding boundary stays on its
// side of it; only the sign is added freely. The digits must not be empty, since the scientific
// form takes a substring from position 1.
std::string RandomNumberTexts::WriteDecimal(std::string digits, long long point, char mark) {
    const auto n = static_cast<long long>(digits.size());
    std::string body;
    long long exponent = 0;
    // One digit before the mark: 125 with point 3 becomes 1M25e2, where M is the mark. A single
    // digit mostly goes without a mark, and now and then ends in one.
    auto scientific = [&] {
        body = digits.substr(0, 1);
        if (n > 1 || Chance(0.1)) body += mark + digits.substr(1);
        exponent = point - 1;
    };
    switch (Between(0, 3)) {
    case 0: scientific(); break;
    case 1: {
        // The mark goes anywhere, even before the first digit or after the last, and the exponent
        // makes up for it: 125 with point 3 and k = 0 is M125e3.
        const long long k = Between(0, n);
        body = digits.substr(0, k);
        if (k < n || Chance(0.5)) body += mark;
        body += digits.substr(k);
        exponent = point - k;
        break;
    }
    case 2:
        // All digits as an integer: 125 with point 5 is 125e2.
        body = digits;
        exponent = point - n;
        break;
    default:
        // Plain notation where at most 30 zeros fill the gap: 125 becomes 12500 for point 5, 12M5
        // for point 2 and 0M0125 for point -1. Further out it falls back to the scientific form.
        if (point >= n && point - n <= 30) {
            body = digits + Zeros(point - n);
        } else if (point > 0 && point < n) {
            body = digits.substr(0, point) + mark + digits.substr(point);
        } else if (point <= 0 && point >= -30) {
            body = Chance(0.8) ? "0" : "";
            body += mark;
            body += Zeros(-point);
            body += digits;
        } else {
            scientific();
        }
        break;
    }
    // Leading zeros do not change the value, but sometimes there are enough of them to outnumber
    // the digits a parser could hold.
    if (Chance(0.12)) body = Zeros(Chance(0.8) ? Between(1, 3) : Between(4, 60)) + body;
    // Zeros may be appended only behind a mark; after an integer each would multiply the value by
    // ten.
    if (body.find(mark) != std::string::npos && Chance(0.1)) body += Zeros(Between(1, 8));

    std::string text;
    const auto sign = Between(0, 9);
    if (sign < 2) text += '-';
    if (sign == 2) text += '+';
    text += body;
    // An exponent of zero is usually left out, but is written as e0 in a fifth of such cases.
    if (exponent != 0 || Chance(0.2)) {
        text += Chance(0.5) ? 'e' : 'E';
        if (exponent < 0) {
            text += '-';
        } else if (Chance(0.3)) {
            text += '+';
        }
        if (Chance(0.15)) text += Zeros(Between(1, 2));
        text += std::to_string(std::llabs(exponent));
    }
    // These spaces also reach ParseNumber untrimmed through ParseText; whether they are allowed is
    // left to the reference.
    if (Chance(0.05)) text = std::string(static_cast<std::size_t>(Between(1, 3)), ' ') + text;
    if (Chance(0.05)) text += std::string(static_cast<std::size_t>(Between(1, 3)), ' ');
    return text;
}

std::string RandomNumberTexts::DigitsText(char mark) {
    std::string digits = RandomDigits(DigitCount());
    if (Chance(0.95) && digits[0] == '0') digits[0] = static_cast<char>('1' + Between(0, 8));
    // Replaces the digits by all nines, where rounding up carries through the whole number, or by
    // all zeros, each with or without a final 5.
    if (Chance(0.1)) digits = std::string(digits.size(), Chance(0.5) ? '9' : '0') + (Chance(0.5) ? "5" : "");
    long long point = 0;
    // Two of the ranges bracket the limits of the formats. The largest double, 0.18 · 10^309, has
    // point 309 and the smallest -323; for the extended format the points are 4933 and -4950.
    switch (Between(0, 5)) {
    case 0: point = Between(-10, 25); break;
    case 1: point = Between(-30, 30); break;
    case 2: point = Chance(0.5) ? Between(300, 312) : Between(-330, -300); break;
    case 3: point = Chance(0.5) ? Between(4925, 4936) : Between(-4955, -4925); break;
    case 4: point = Between(-5100, 5100); break;
    default: point = Chance(0.5) ? Between(14, 20) : Between(-6, -2); break;
    }
    return WriteDecimal(digits, point, mark);
}

// Picks an exact binary value where rounding is decided, then writes it cut to a random number of
// digits or, for the first three kinds, sometimes in full. With doublesOnly the kinds that belong
// to the extended format are left out.
std::string RandomNumberTexts::AnchorText(char mark, bool doublesOnly) {
    Anchor anchor;
    bool exactAllowed = false;
    const long long kind = doublesOnly ? Between(0, 2) : Between(0, 5);
    switch (kind) {
    case 0: {  // halfway between two doubles
        const long long range = Between(0, 2);
        // Any finite exponent, the two ends of the range, or magnitudes from 2^-23 to 2^57.
        const std::uint64_t field = range == 0   ? Between(0, 2046)
                                    : range == 1 ? (Chance(0.5) ? Between(0, 30) : Between(2016, 2046))
                                                 : Between(1000, 1080);
        SetDoubleMidpoint(anchor, DoubleFromFields(field, Bits64()));
        exactAllowed = true;
        break;
    }
    case 1: {  // the boundaries of the double format
        static constexpr std::array<std::pair<std::uint64_t, long>, 9> kBoundaries = {{
            {(1ULL << 53) - 1, 971},    // the largest double
            {(1ULL << 54) - 1, 970},    // halfway from it to 2^1024
            {1, -1022},                 // the smallest normal double
            {(1ULL << 53) - 1, -1075},  // halfway below the smallest normal
            {1, -1074},                 // the smallest subnormal
            {1, -1075},                 // half of it
            {3, -1075},                 // halfway between the two smallest subnormals
            {1, 1023},
            {1, -1023},
        }};
        const auto& [significand, exponent] = kBoundaries[Between(0, kBoundaries.size() - 1)];
        anchor.Set(significand, false, exponent);
        exactAllowed = true;
        break;
    }
    case 2: {  // a double itself, mostly near the ends of its range
        const std::uint64_t field = Chance(0.5) ? Between(0, 40) : Between(2000, 2046);
        anchor.Set(0, false, 0);
        // Exact, since 53 bits fit in the anchor's 80.
        mpfr_set_d(anchor.get(), DoubleFromFields(field, Bits64()), MPFR_RNDN);
        exactAllowed = true;
        break;
    }
    case 3: {  // halfway between two normal extended values
        const long long range = Between(0, 2);
        const long exponent = range == 0   ? Between(16370, 16383)
                              : range == 1 ? Between(-16382, -16370)
                                           : Between(-16382, 16383);
        // Bit 63 is forced on to make the value normal, and the exponent is that of this leading
        // bit, hence the 63 taken off. With exponent 0 and the other bits zero the anchor is 1 +
        // 2^-64.
        anchor.Set(Bits64() | 1ULL << 63, true, exponent - 63);
        break;
    }
    case 4: {  // halfway between two subnormal extended values
        const int length = static_cast<int>(Between(1, 63));
        // Choosing the bit length first spreads the values over all subnormal magnitudes; uniform
        // 63-bit numbers would nearly all be close to the largest. Starting the length at 1 also
        // keeps the shift below 64, where it would be undefined.
        anchor.Set(Bits64() >> (64 - length), true, -16445);
        break;
    }
    default: {  // the boundaries of the extended format
        static constexpr std::array<std::pair<std::uint64_t, long>, 7> kBoundaries = {{
            {~0ULL, 16320},              // the largest extended value
            {1, 16384},                  // 2^16384, beyond it
            {1, -16382},                 // the smallest normal extended value
            {1, -16445},                 // the smallest subnormal
            {1, -16446},                 // half of it
            {3, -16446},                 // halfway between the two smallest subnormals
            {(1ULL << 63) - 1, -16445},  // the largest subnormal
        }};
        const auto& [significand, exponent] = kBoundaries[Between(0, kBoundaries.size() - 1)];
        // Half a unit above the largest value is the point from which rounding to nearest even
        // overflows, because the tie goes to 2^16384.
        const bool halfwayAbove = significand == ~0ULL && Chance(0.5);
        anchor.Set(significand, halfwayAbove, exponent);
        break;
    }
    }

    long long point = 0;
    std::string digits;
    if (exactAllowed && Chance(0.15)) {
        // Enough digits for any double or halfway point between doubles, which take fewer than
        // 800, so nothing is rounded and the text is a true tie. Extended values can need
        // thousands more, hence exactAllowed.
        digits = anchor.Digits(1100, MPFR_RNDN, point);
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    } else {
        // The direction decides the side of the boundary. For 1 + 2^-53 = 1.00000000000000011102…
        // and 17 digits, rounding toward zero gives 1.0000000000000001, which reads as 1.0, and
        // rounding up gives 1.0000000000000002, which reads as the next double.
        const long long pick = Between(0, 2);
        digits = anchor.Digits(static_cast<std::size_t>(std::max(2LL, DigitCount())),
                               pick == 0   ? MPFR_RNDZ
                               : pick == 1 ? MPFR_RNDN
                                           : MPFR_RNDU,
                               point);
        // Lengthens a text that was cut short, so that its value changes only in digits far behind
        // the cut.
        if (pick == 0 && Chance(0.2))
            digits += Chance(0.5) ? Zeros(Between(0, 12)) + "1" : std::string(Between(1, 12), '9');
    }
    return WriteDecimal(digits, point, mark);
}

std::string RandomNumberTexts::SpecialText(char mark) {
    // Templates in which M stands for the mark in use and O for the other of comma and point.
    // Where a hex escape is followed by a digit the literal is split, or the digit would join the
    // escape, and the text with a NUL gets an explicit length because the character would
    // otherwise end it.
    static const std::vector<std::string> kTexts = {
        "",
        " ",
        "+",
        "-",
        "M",
        "-M",
        "+M",
        "M5",
        "5M",
        "e5",
        "E5",
        "1e",
        "1e+",
        "1e-",
        "1E",
        "Me5",
        "M e5",
        "0x10",
        "INF",
        "NAN",
        "inf",
        "nan",
        "1 000",
        "1M000M5",
        "- 5",
        "5 e3",
        "5e 3",
        "1e0499",
        "1e-4999",
        "1e4999",
        "1e5000",
        "1e500",
        "1e499",
        "1e-500",
        "1e4932",
        "1e4933",
        "1M18973149535723176502e4932",
        "1M18973149535723176503e4932",
        "1e-4951",
        "1e-4952",
        "1e-4950",
        "--1",
        "+-1",
        "1e--5",
        "1e+-5",
        "12M5e2",
        "12M5E+2",
        "125e-2",
        "007",
        "00M500",
        "1e308",
        "1e309",
        "1e-324",
        "1e-325",
        "2M4703282292062327e-324",
        "2M4703282292062328e-324",
        "1M7976931348623158e308",
        "1M7976931348623159e308",
        "1e400",
        "1e-400",
        "1e-310",
        "\xC2\xA0"
        "5",
        "5\xC2\xA0",
        "20\xD0\xBB",
        "5O",
        "12O5",
        "\t5",
        "5\t",
        "5\r\n",
        std::string("5\0", 2),
        "ee5",
        "1ee5",
        "1e5e5",
        "1e5M5",
        "MM",
        "1MM5",
        "5M5M5",
        "0",
        "-0",
        "-0e-99999",
        "M0",
        "0M",
        "  12M5  ",
        "9999999999999999999",
        "18446744073709551615",
        "18446744073709551616M5",
        "0M1",
        "0M2",
        "0M3",
        "3M1415",
        "6M283",
        "0M001",
    };
    std::string text = kTexts[Between(0, kTexts.size() - 1)];
    const char otherMark = mark == ',' ? '.' : ',';
    for (char& c : text) {
        if (c == 'M') c = mark;
        else if (c == 'O') c = otherMark;
    }
    return text;
}

// Texts far longer than the digits that count, to reach limits on length and on the running power
// of ten.
std::string RandomNumberTexts::LongText(char mark) {
    switch (Between(0, 4)) {
    case 0: return Zeros(Between(20, 400)) + DigitsText(mark);
    case 1: {  // so many fraction digits that the power of ten passes -5120, alone or with an exponent
        std::string text = "0";
        text += mark;
        // With 5200 zeros, one digit 7 and e4999 the value is 7 · 10^-202: the fraction alone lies
        // far below the extended range, and the exponent brings it back.
        text += Zeros(Between(4990, 5300));
        text += RandomDigits(Between(1, 3));
        if (Chance(0.5)) text += 'e' + std::to_string(Between(4900, 4999));
        return text;
    }
    case 2: {  // the accumulator itself at the top of the range
        // A one followed by zeros: 4933 characters make 10^4932, which still fits the extended
        // format, and one more makes 10^4933, which does not. A negative exponent may bring the
        // value back into range.
        std::string text = Zeros(Between(4925, 4940));
        text.front() = '1';
        if (Chance(0.5)) text += std::string(1, mark) + RandomDigits(Between(0, 5));
        if (Chance(0.5)) text += "e-" + std::to_string(Between(0, 499));
        return text;
    }
    case 3:
        return RandomDigits(Between(1, 5)) + std::string(1, mark) + RandomDigits(Between(30, 400)) +
               (Chance(0.5) ? 'e' + std::to_string(Between(-499, 499)) : "");
    default:
        return std::string(Between(17, 30), '9') + (Chance(0.5) ? std::string(1, mark) + "5" : "") + "e" +
               std::to_string(Between(-330, 330));
    }
}

// Makes one or two edits: insert, delete, replace or double. The result may still be a valid
// number, so callers must ask the reference. Deleting and doubling work on single bytes and can
// split a multi-byte character.
std::string RandomNumberTexts::Mutated(std::string text, char mark) {
    static const std::vector<std::string> kPieces = {
        "0", "1", "5", "9", " ", "\t", "+", "-", "e", "E", ",", ".", "x", "\xD0\xBB", "\xC2\xA0", std::string(1, '\0'),
    };
    const long long edits = Between(1, 2);
    for (long long k = 0; k < edits; ++k) {
        // Drawn anew for each edit because the length changes. The position may be the very end,
        // where an insertion appends and the other edits do nothing.
        const auto at = static_cast<std::size_t>(Between(0, static_cast<long long>(text.size())));
        const std::string piece = Chance(0.3) ? std::string(1, mark) : kPieces[Between(0, kPieces.size() - 1)];
        switch (Between(0, 3)) {
        case 0: text.insert(at, piece); break;
        case 1:
            if (at < text.size()) text.erase(at, 1);
            break;
        case 2:
            if (at < text.size()) text.replace(at, 1, piece);
            break;
        default:
            if (at < text.size()) text.insert(at, 1, text[at]);
            break;
        }
    }
    return text;
}

// About four fifths are well-formed spellings or fixed texts, and a fifth are corrupted ones.
std::string RandomNumberTexts::ParseText(char mark) {
    const long long pick = Between(0, 99);
    if (pick < 30) return DigitsText(mark);
    if (pick < 60) return AnchorText(mark, false);
    if (pick < 75) return WriteDouble(AnyFiniteDouble(), mark);
    if (pick < 78) return SpecialText(mark);
    if (pick < 80) return LongText(mark);
    return Mutated(Chance(0.5) ? DigitsText(mark) : AnchorText(mark, false), mark);
}

// Leans on double boundaries because the value is rounded twice, to 64 bits and then to 53. A text
// slightly above the midpoint of two doubles can become that midpoint in the first rounding and
// then go to the even neighbour.
std::string RandomNumberTexts::StoreText(char mark) {
    const long long pick = Between(0, 99);
    std::string text;
    if (pick < 55) {
        text = AnchorText(mark, true);
    } else if (pick < 75) {
        text = DigitsText(mark);
    } else if (pick < 85) {
        text = WriteDouble(AnyFiniteDouble(), mark);
    } else if (pick < 90) {
        text = ParseText(mark);
    } else if (pick < 95) {
        text = Mutated(AnchorText(mark, true), mark);
    } else {
        text = SpecialText(mark);
    }
    return Chance(0.35) ? WithBlanks(text) : text;
}

// Fields that are usually refused, though not surely: the special texts include plain numbers and
// a mutation can leave one. A test must not count on failure.
std::string RandomNumberTexts::BadFieldText(char mark) {
    switch (Between(0, 4)) {
    case 0: return SpecialText(mark);
    case 1: return Mutated(WriteDouble(TypicalDouble(), mark), mark);
    case 2: return WriteDouble(TypicalDouble(), mark) + "\xD0\xBB";  // a measure typed after the number
    case 3: {
        std::string text = Chance(0.5) ? "-" : "";
        text += RandomDigits(1);
        text += 'e';
        // From 1e309 on the value passes the largest double, so 5e400 parses as an extended value
        // but overflows in the store. A digit 0 still gives zero.
        text += std::to_string(Between(309, 4999));
        return text;
    }
    default: return std::string(static_cast<std::size_t>(Between(1, 3)), Chance(0.5) ? ' ' : '\t');
    }
}

std::string RandomNumberTexts::WithBlanks(const std::string& text) {
    // Control characters count among the blanks here, and the space is listed twice so that it
    // comes up more often.
    static const std::string kBlanks = " \t\r\n\x01\x1f ";
    auto blanks = [&] {
        std::string run;
        for (long long i = Between(0, 3); i > 0; --i) run += kBlanks[Between(0, kBlanks.size() - 1)];
        if (Chance(0.03)) run += "\xC2\xA0";  // a non-breaking space is no blank
        return run;
    };
    return blanks() + text + blanks();
}

double RandomNumberTexts::AnyFiniteDouble() {
    for (;;) {
        // Random bits make every exponent equally likely, so the values cover all magnitudes and
        // both signs. Only infinities and NaNs, one pattern in 2048, are drawn again.
        const double value = std::bit_cast<double>(Bits64());
        if (std::isfinite(value)) return value;
    }
}

// Not negative and at most 9999; digits that are all zero give 0.
double RandomNumberTexts::TypicalDouble() { return NearestDouble(RandomDigits(Between(1, 4)), Between(-1, 4)); }

double RandomNumberTexts::WideDouble() {
    // The ends of the range reach past the double format, so the result can be zero or infinite:
    // 0.5 · 10^309 is already too large.
    const double value = NearestDouble(RandomDigits(Between(1, 17)), Between(-325, 309));
    return Chance(0.3) ? -value : value;
}

// Writes the double through the standard library in one of several styles. The shortest form, 17
// digits and the 18 to 25 digit form read back as the same double; the others may round it, so the
// text need not stand for the value passed in.
std::string RandomNumberTexts::WriteDouble(double value, char mark) {
    char buffer[128];
    const long long style = Between(0, 19);
    // to_chars writes no terminator, so one byte of the buffer is held back for it.
    if (style < 8) {
        *std::to_chars(buffer, buffer + sizeof buffer - 1, value).ptr = '\0';
    } else if (style < 11) {
        std::snprintf(buffer, sizeof buffer, "%.17g", value);
    } else if (style < 15) {
        std::snprintf(buffer, sizeof buffer, "%.*g", static_cast<int>(Between(1, 16)), value);
    } else if (style < 17) {
        // The magnitude limits in the next branch keep fixed notation within the buffer and from
        // losing all digits; values outside them get the long form at the end.
        std::snprintf(buffer, sizeof buffer, Chance(0.5) ? "%.*e" : "%.*E", static_cast<int>(Between(0, 20)), value);
    } else if (style < 19 && std::fabs(value) > 1e-6 && std::fabs(value) < 1e18) {
        std::snprintf(buffer, sizeof buffer, "%.*f", static_cast<int>(Between(0, 12)), value);
    } else {
        std::snprintf(buffer, sizeof buffer, "%.*g", static_cast<int>(Between(18, 25)), value);
    }
    std::string text(buffer);
    for (char& c : text) {
        if (c == '.') c = mark;
    }
    return text;
}

double RandomNumberTexts::FormatValue() {
    const long long pick = Between(0, 99);
    double value = 0;
    if (pick < 25) {
        value = AnyFiniteDouble();
    } else if (pick < 45) {
        value = NearestDouble(RandomDigits(Between(1, 17)), Between(-30, 30));
    } else if (pick < 80) {
        // Fifteen digits, then a tail that puts the 16th to 18th digits at or beside a half.
        static const std::vector<std::string> kTails = {"5",  "49999", "50001", "4999999999", "5000000001", "95",
                                                        "05", "499",   "501",   "9999999",    "0000001"};
        std::string digits = RandomDigits(15);
        if (Chance(0.1)) digits = std::string(15, '9');
        // A leading zero would leave fewer than fifteen significant digits and move the tail away
        // from the place where it decides the rounding.
        if (digits[0] == '0') digits[0] = '1';
        digits += Chance(0.8) ? kTails[Between(0, kTails.size() - 1)] : RandomDigits(Between(1, 5));
        const long long point = Chance(0.5) ? Between(-8, 20) : Between(-322, 309);
        // A decimal tie is seldom a double exactly, so the nearest double lies a little to one
        // side; up to three steps cover both sides.
        value = Nudged(NearestDouble(digits, point), 3);
    } else {
        static const std::vector<std::string> kNearTen = {"1", "9999999999999995", "99999999999999995",
                                                          "1000000000000005", "99999999999999949"};
        // Runs of nines that may carry up to the next power of ten when rounded. With point 309
        // these exceed the largest double, so the value can be infinite.
        value = Nudged(NearestDouble(kNearTen[Between(0, kNearTen.size() - 1)], Between(-322, 309)), 4);
    }
    return Chance(0.3) ? -value : value;
}

std::vector<double> HardFormatValues() {
    std::vector<double> values;
    auto withNeighbours = [&](double value, int steps) {
        // Drops what strtod gave out of range, such as 9.99e308 as infinity or 1e-324 as zero; the
        // special values are added once at the end.
        if (!std::isfinite(value) || value == 0) return;
        values.push_back(value);
        double below = value;
        double above = value;
        for (int i = 0; i < steps; ++i) {
            // Steps toward zero, which is downward only because the values passed are positive.
            // Below the smallest subnormal it reaches zero and stays there.
            below = std::nextafter(below, 0.0);
            above = std::nextafter(above, std::numeric_limits<double>::infinity());
            values.push_back(below);
            if (std::isfinite(above)) values.push_back(above);
        }
    };
    static const std::vector<std::string> kMantissas = {"1",
                                                        "9.999999999999995",
                                                        "9.9999999999999995",
                                                        "9.99999999999999949999",
                                                        "1.000000000000005",
                                                        "1.0000000000000049999",
                                                        "5",
                                                        "4.999999999999995",
                                                        "1.5",
                                                        "1.4999999999999995"};
    for (int k = -324; k <= 308; ++k) {
        for (const std::string& mantissa : kMantissas) {
            // The sum is formed as decimal text and read once, giving the double nearest to it;
            // multiplying by a power of ten would add a rounding of its own.
            withNeighbours(std::strtod((mantissa + "e" + std::to_string(k)).c_str(), nullptr), 3);
        }
    }
    const double specials[] = {
        std::numeric_limits<double>::max(),
        std::numeric_limits<double>::min(),
        std::numeric_limits<double>::denorm_min(),
        std::ldexp(1.0, -22),
        1.0 / 3,
        2.0 / 3,
        10.0 / 3,
        0.1 + 0.2,
        100000,
        1e15,
        1e14,
        0.0001,
        0.00001,
        0.000015,
        0.00125,
        0.5,
        2.5,
        100,
        1.42e16,
        1e100,
    };
    for (const double special : specials) withNeighbours(special, 4);
    // Appended directly, since withNeighbours skips zeros and non-finite values.
    values.push_back(0.0);
    values.push_back(-0.0);
    values.push_back(std::numeric_limits<double>::infinity());
    values.push_back(std::numeric_limits<double>::quiet_NaN());
    return values;
}

}  // namespace differential

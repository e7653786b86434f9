/*
 * Checks number parsing against the reference at two depths: the exact extended bits ParseNumber
 * returns, and the double left after trimming, parsing and storing. Each case turns both sides
 * into a string, either the bits in hexadecimal or an exception's class and message, and compares
 * the strings, so a wrong error fails just as a wrong bit does. The tallies show how many cases
 * ended as numbers, tiny values, overflows or refusals.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cfenv>
#include <cstdio>
#include <optional>
#include <string>

#include "calc/checked_arithmetic.h"
#include "calc/decimal_mark.h"
#include "differential_settings.h"
#include "engine_bits.h"
#include "exact_formats.h"
#include "calc/exceptions.h"
#include "mismatch_log.h"
#include "calc/number_text.h"
#include "random_number_texts.h"
#include "reference_number_text.h"
#include "window_events.h"

namespace differential {
namespace {

std::string ConvertErrorOf(const std::string& text) {
    return "EConvertError " + Quoted("'" + text + "' is not a valid floating point value");
}

// Must give the same form as ConvertErrorOf and the overflow text below, class name, space, quoted
// message, because the outcomes are compared as strings.
std::string ExceptionOutcome(const calc::Exception& exception) {
    return std::string(exception.ClassName()) + " " + Quoted(exception.Message());
}

// A double's 64 bits as 16 hexadecimal digits.
std::string HexBits(std::uint64_t bits) {
    char text[24];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(bits));
    return text;
}

std::string LeftFlags(int flags) { return flags == 0 ? "" : " and left flags " + std::to_string(flags) + " pending"; }

TEST(ParseNumberDifferential, RandomTextsGiveTheReferenceExtendedBitsOrFailLikeIt) {
    RandomNumberTexts random(PropertySeed(1));
    MismatchLog log("ParseNumber");
    log.RunCases(Settings().casesPerProperty, [&](long long) {
        const char mark = random.Mark();
        const std::string text = random.ParseText(mark);

        calc::LoadDecimalMark(std::string(1, mark));
        std::feclearexcept(FE_ALL_EXCEPT);
        std::string got;
        try {
            got = ToString(BitsOf(calc::ParseNumber(text)));
        } catch (const calc::Exception& exception) {
            got = ExceptionOutcome(exception);
        }
        // Added after success and exception alike, so a refused text must leave no flag pending
        // either.
        got += LeftFlags(std::fetestexcept(FE_ALL_EXCEPT));

        const std::optional<Ext> value = ReferenceParseNumber(text, std::string(1, mark));
        const std::string expected = value ? ToString(BitsOf(*value)) : ConvertErrorOf(text);
        // The remainder drops the sign bit and keeps the biased exponent: 0x8000, a negative zero,
        // gives 0, while 0xBFFF gives 0x3FFF and counts as a number.
        log.Tally(!value                                      ? "not numbers"
                  : BitsOf(*value).signExponent % 0x8000 == 0 ? "zeros or subnormals"
                                                              : "numbers");
        if (got != expected) {
            log.Add("mark '" + std::string(1, mark) + "' text " + Quoted(text) + ": expected " + expected +
                    (value ? " (" + value->ToString() + ")" : "") + ", got " + got);
        }
    });
}

// The value a field holds: the trimmed text parsed and stored as a double.
TEST(ParseNumberDifferential, TrimmedTextsStoredAsDoublesMatchTheReference) {
    RandomNumberTexts random(PropertySeed(2));
    MismatchLog log("ParseNumber and double store");
    log.RunCases(Settings().casesPerProperty, [&](long long) {
        const char mark = random.Mark();
        const std::string text = random.StoreText(mark);
        // The expected error quotes this trimmed text, so an engine message that kept the blanks
        // would be a mismatch.
        const std::string trimmed = ReferenceTrimBlanks(text);

        calc::LoadDecimalMark(std::string(1, mark));
        std::string got;
        try {
            const double stored = calc::StoreDouble(calc::ParseNumber(calc::TrimBlanks(text)));
            got = HexBits(std::bit_cast<std::uint64_t>(stored));
        } catch (const calc::Exception& exception) {
            got = ExceptionOutcome(exception);
        }

        std::string expected;
        std::string value;
        if (const std::optional<Ext> parsed = ReferenceParseNumber(trimmed, std::string(1, mark))) {
            // StoreDouble works on Ext values and needs the extended exponent range, which lasts
            // to the end of this branch.
            const ExtendedRange range;
            if (const std::optional<Ext> stored = StoreDouble(*parsed)) {
                expected = HexBits(DoubleBitsOf(*stored));
                value = " (" + stored->ToString() + ")";
                // Shifting left drops the sign and shifting right by 53 leaves the 11 exponent
                // bits: 1.0 gives 1023, while either zero or a subnormal gives 0.
                log.Tally(DoubleBitsOf(*stored) << 1 >> 53 == 0 ? "zeros or subnormals" : "doubles");
            } else {
                expected = "EOverflow " + Quoted("Floating point overflow");
                log.Tally("overflows");
            }
        } else {
            expected = ConvertErrorOf(trimmed);
            log.Tally("not numbers");
        }
        if (got != expected) {
            log.Add("mark '" + std::string(1, mark) + "' text " + Quoted(text) + ": expected " + expected + value +
                    ", got " + got);
        }
    });
}

}  // namespace
}  // namespace differential

/*
 * Checks how a number as shown to the user becomes a JSON number: its decimal mark turns into a
 * period, and text that does not fit JSON's number grammar becomes null. A table pins single
 * cases, then random doubles go through FormatNumber and back. The converter is handed its mark as
 * an argument, but FormatNumber uses the one loaded for the whole program, so the random test must
 * load the same mark that it passes on.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <regex>
#include <string>

#include "calc/decimal_mark.h"
#include "outcome/json_number.h"
#include "calc/number_text.h"

namespace {

std::string JsonNumber(const std::string& text, const std::string& mark) {
    std::string out;
    outcome::AppendJsonNumber(out, text, mark);
    return out;
}

TEST(JsonNumber, WritesTheShownNumberWithAPeriod) {
    struct NumberCase {
        const char* behaviour;
        std::string text;
        std::string mark;
        std::string json;
    };
    // The last case holds 0xC2, the first of the two bytes of "·", without the second. Its literal
    // is split because a hex escape takes in all hex digits that follow, so the "5" would
    // otherwise join it.
    const NumberCase cases[] = {
        {"fraction with a comma", "0,00785375", ",", "0.00785375"},
        {"fraction with a period", "17.7777777777778", ".", "17.7777777777778"},
        {"integer", "100000", ",", "100000"},
        {"zero", "0", ",", "0"},
        {"negative, scientific", "-1,5E-5", ",", "-1.5E-5"},
        {"scientific without fraction", "1E15", ",", "1E15"},
        {"large exponent", "1,79769313486232E308", ",", "1.79769313486232E308"},
        {"mark of two bytes", "1·73205080756888", "·", "1.73205080756888"},
        {"mark of three bytes", "29⏨548828125", "⏨", "29.548828125"},
        {"mark of four bytes", "-1😀5E-10", "😀", "-1.5E-10"},
        {"infinity is no JSON number", "INF", ",", "null"},
        {"negative infinity", "-INF", ",", "null"},
        {"NaN", "NAN", ",", "null"},
        {"a period beside another mark is no number", "1.5", ",", "null"},
        {"a leading zero JSON forbids", "01", ",", "null"},
        {"a mark with no digits after it", "1,", ",", "null"},
        {"a mark with no digits before it", ",5", ",", "null"},
        {"an exponent without digits", "1E", ",", "null"},
        {"a sign alone", "-", ",", "null"},
        {"empty", "", ",", "null"},
        {"trailing text", "1,5 ", ",", "null"},
        {"only the mark's first byte",
         "1\xC2"
         "5",
         "·", "null"},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        EXPECT_EQ(JsonNumber(c.text, c.mark), c.json);
    }
}

// Any text FormatNumber writes becomes a JSON number that reads back as the double nearest to the
// text: over the whole double range, with marks of one to four bytes.
TEST(JsonNumber, EveryFormattedResultIsAJsonNumberOfTheSameValue) {
    const std::regex jsonNumber(R"(-?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?)");
    // The fixed seed repeats the same generator sequence on each run, so a failure can be
    // reproduced.
    std::mt19937_64 random(16);
    for (const std::string mark : {".", ",", "·", "😀"}) {
        calc::LoadDecimalMark(mark);
        for (int i = 0; i < 20000; ++i) {
            // Shifting by 11 leaves 53 random bits, which a double holds exactly. The exponent
            // runs from -1050 to 949, so results reach from zero and subnormals to just under
            // 2^1002.
            const double x = std::ldexp(static_cast<double>(random() >> 11), static_cast<int>(random() % 2000) - 1050) *
                             (random() % 2 ? -1 : 1);
            if (!std::isfinite(x)) continue;
            const std::string text = calc::FormatNumber(x);
            const std::string json = JsonNumber(text, mark);
            SCOPED_TRACE(text + " -> " + json);
            ASSERT_TRUE(std::regex_match(json, jsonNumber));
            // The expected text is built apart from the converter: "1·5" has its mark at 1 with
            // size 2, giving "1" + "." + "5". A text without a mark is used as it is.
            const std::size_t at = text.find(mark);
            const std::string withPeriod =
                at == std::string::npos ? text : text.substr(0, at) + "." + text.substr(at + mark.size());
            // The starting values differ on purpose: from_chars leaves its target alone when it
            // fails, so two failed readings would compare as 0 and 1 and not pass as equal.
            double fromJson = 0, fromText = 1;
            std::from_chars(json.data(), json.data() + json.size(), fromJson);
            std::from_chars(withPeriod.data(), withPeriod.data() + withPeriod.size(), fromText);
            ASSERT_EQ(fromJson, fromText);
        }
    }
    // The loop ends with "😀" loaded; the period is put back so that later tests in the same
    // process do not inherit it.
    calc::LoadDecimalMark(".");
}

}  // namespace

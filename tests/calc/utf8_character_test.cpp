/*
 * Checks how many bytes calc::NextUtf8Character takes from the start of a text and whether it
 * calls them well formed. Malformed text gives the longest start of a valid character, or one byte
 * if there is none, so a loop over non-empty text moves on.
 */
#include <gtest/gtest.h>

#include <string>

#include "calc/utf8_character.h"

namespace {

struct StepCase {
    const char* behaviour;
    std::string text;
    // E2 82 before an x gives 2, since a character can begin that way; E0 9F gives 1, since none
    // can. Empty text gives 0.
    std::size_t length;
    bool wellFormed;
};

TEST(NextUtf8Character, TakesTheFirstCharacterOrTheLongestStartOfOne) {
    const StepCase cases[] = {
        {"empty", "", 0, false},
        {"ASCII", ",5", 1, true},
        {"two bytes", "·5", 2, true},
        {"two bytes, Arabic decimal separator", "٫", 2, true},
        {"three bytes", "€1", 3, true},
        {"four bytes", "😀!", 4, true},
        {"the largest code point", "\xF4\x8F\xBF\xBF", 4, true},
        {"lone continuation byte", "\x80", 1, false},
        {"overlong two-byte form", "\xC0\xAF", 1, false},
        {"overlong three-byte form", "\xE0\x9F\xBF", 1, false},
        {"surrogate", "\xED\xA0\x80", 1, false},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 1, false},
        {"lead byte above F4", "\xF5\x80\x80\x80", 1, false},
        {"three-byte sequence cut after two", "\xE2\x82x", 2, false},
        {"four-byte sequence cut at the end", "\xF0\x9F\x98", 3, false},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        const calc::Utf8Step step = calc::NextUtf8Character(c.text);
        EXPECT_EQ(step.length, c.length);
        EXPECT_EQ(step.wellFormed, c.wellFormed);
    }
}

}  // namespace

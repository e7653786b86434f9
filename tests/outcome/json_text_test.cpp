#include <gtest/gtest.h>

#include <string>

#include "outcome/json_text.h"

namespace {

struct JsonCase {
    const char* behaviour;
    std::string text;
    std::string json;
};

std::string Json(const std::string& text) {
    std::string out;
    outcome::AppendJsonString(out, text);
    return out;
}

TEST(JsonString, EscapesWhatJsonRequiresAndKeepsOtherCharacters) {
    // The control-character text is built with an explicit length of 5, because its first byte is
    // NUL and a plain literal would end there.
    const JsonCase cases[] = {
        {"empty", "", R"("")"},
        {"a result text", "0,00785375", R"("0,00785375")"},
        {"quote and backslash", R"(a"b\c)", R"("a\"b\\c")"},
        {"line ends and tab by their short escapes", "\n\r\t", R"("\n\r\t")"},
        {"other control characters as \\u00XX", std::string("\0\x01\x08\x0c\x1f", 5),
         R"("\u0000\u0001\u0008\u000c\u001f")"},
        {"DEL and slash need no escape", "\x7f/", "\"\x7f/\""},
        {"Cyrillic kept as it is", "Ошибка", "\"Ошибка\""},
        {"two-, three- and four-byte characters kept", "·٫€😀", "\"·٫€😀\""},
        {"the largest code point kept", "\xF4\x8F\xBF\xBF", "\"\xF4\x8F\xBF\xBF\""},
    };
    for (const JsonCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        EXPECT_EQ(Json(c.text), c.json);
    }
}

TEST(JsonString, ReplacesEachIllFormedSequenceOnce) {
    const JsonCase cases[] = {
        {"lone continuation byte", "a\x80z", R"("a\ufffdz")"},
        {"byte that never occurs", "\xff\xfe", R"("\ufffd\ufffd")"},
        {"overlong two-byte form", "\xC0\xAF", R"("\ufffd\ufffd")"},
        {"overlong three-byte form", "\xE0\x80\xAF", R"("\ufffd\ufffd\ufffd")"},
        {"surrogate", "\xED\xA0\x80", R"("\ufffd\ufffd\ufffd")"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", R"("\ufffd\ufffd\ufffd\ufffd")"},
        {"lead byte above F4", "\xF5\x80", R"("\ufffd\ufffd")"},
        {"cut three-byte sequence before ASCII", "\xE2\x82x", R"("\ufffdx")"},
        {"cut four-byte sequence at the end", "1\xF0\x9F\x98", R"("1\ufffd")"},
        {"cut sequence before a quote", "\xD0\"", R"("\ufffd\"")"},
    };
    for (const JsonCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        EXPECT_EQ(Json(c.text), c.json);
    }
}

// The missing closing brace is intended: the call adds the quoted string and nothing else.
TEST(JsonString, AppendsToWhatIsThere) {
    std::string out = "{";
    outcome::AppendJsonString(out, "x");
    EXPECT_EQ(out, R"({"x")");
}

}  // namespace

/*
 * Runs calc::TrimBlanks over a table of texts and compares each result with the exact bytes
 * expected. The cases fix where blanks end: NUL, tab, line ends, byte 31 and the space go, while
 * 33, 127 and bytes above 127 stay. Blanks between other characters must survive.
 */
#include <gtest/gtest.h>

#include <string>

#include "calc/number_text.h"

namespace {

struct TrimCase {
    const char* behaviour;
    // A std::string, because one case holds NUL bytes: it passes its length, 5, since a plain
    // literal would end at the first NUL.
    std::string text;
    std::string trimmed;
};

TEST(TrimBlanks, RemovesBlanksAndControlCharactersAtBothEndsOnly) {
    const TrimCase cases[] = {
        {"spaces at both ends go", "  12,5  ", "12,5"},
        {"tab, CR and LF at both ends go", "\t\r\n12,5\r\n\t", "12,5"},
        {"NUL and unit separator are blanks too",
         std::string("\0\x1f"
                     "7\x1f\0",
                     5),
         "7"},
        {"\"!\" (33), just above the blanks, stays", "!7!", "!7!"},
        {"DEL (127) is no blank",
         "\x7f"
         "7\x7f",
         "\x7f"
         "7\x7f"},
        {"blanks in the middle stay", " 1 \t000 ", "1 \t000"},
        {"no-break space at either end stays",
         "\xC2\xA0"
         "12,5\xC2\xA0",
         "\xC2\xA0"
         "12,5\xC2\xA0"},
        {"Cyrillic letters at the ends stay", "л20 л", "л20 л"},
        {"a blank after a non-ASCII character goes", "\t20 л \n", "20 л"},
        {"a lone byte above 127 stays", " \xff ", "\xff"},
        {"blanks only become empty", " \t\r\n ", ""},
        {"empty stays empty", "", ""},
    };
    for (const TrimCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        EXPECT_EQ(calc::TrimBlanks(c.text), c.trimmed);
    }
}

}  // namespace

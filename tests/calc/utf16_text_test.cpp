/*
 * Decodes UTF-16 bytes to UTF-8 and checks surrogates, odd last bytes and byte-order marks. One
 * table of cases feeds two parameterized tests: the first decodes each text whole in both byte
 * orders, the second hands it to a Utf16Decoder in two blocks cut at each possible byte. The cases
 * are written as code units and turned into bytes here, so one case serves both orders. The last
 * test checks how the order is told from a mark.
 */
#include "calc/utf16_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using calc::Utf16Order;

std::string Bytes(const std::u16string& units, Utf16Order order) {
    std::string bytes;
    for (const char16_t unit : units) {
        // Shifts and masks make the result independent of the host's own byte order: U+20AC gives
        // 20 AC big endian and AC 20 little endian.
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += order == Utf16Order::BigEndian ? high : low;
        bytes += order == Utf16Order::BigEndian ? low : high;
    }
    return bytes;
}

struct DecodeCase {
    const char* name;
    std::u16string units;
    std::string oddByte;  // appended after the units
    // The expected text has U+FFFD for each unpaired surrogate, but nothing for an odd last byte.
    std::string utf8;
};

std::vector<DecodeCase> DecodeCases() {
    return {
        {"Ascii", u"Freq\tZ\r\n20 6,5\n", "", "Freq\tZ\r\n20 6,5\n"},
        {"Cyrillic", u"Частота, Гц", "", "Частота, Гц"},
        {"TwoAndThreeByteCharacters", u"\u00B0 \u03A9 \u20AC \uFFFF", "", "\u00B0 \u03A9 \u20AC \uFFFF"},
        {"SurrogatePair", u"a\U0001F600b", "", "a\U0001F600b"},
        {"LowSurrogateAlone", u"a\xDC00z", "", "a\uFFFDz"},
        {"HighSurrogateBeforeAnotherCharacter", u"a\xD800z", "", "a\uFFFDz"},
        {"TwoHighSurrogatesBeforeALowOne", u"\xD800\xD83D\xDE00", "", "\uFFFD\U0001F600"},
        {"HighSurrogateAtTheEnd", u"ab\xD800", "", "ab\uFFFD"},
        {"OddByteAtTheEnd", u"ab", "c", "ab"},
        {"OddByteAfterAHighSurrogate", u"ab\xD800", "c", "ab\uFFFD"},
        {"Empty", u"", "", ""},
    };
}

class DecodeUtf16Test : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeUtf16Test, WholeTextBecomesItsUtf8AndTellsOfAnOddByte) {
    const DecodeCase& c = GetParam();
    for (const Utf16Order order : {Utf16Order::LittleEndian, Utf16Order::BigEndian}) {
        SCOPED_TRACE(order == Utf16Order::LittleEndian ? "little endian" : "big endian");
        const calc::Utf16Text text = calc::DecodeUtf16(Bytes(c.units, order) + c.oddByte, order);
        EXPECT_EQ(text.utf8, c.utf8);
        EXPECT_EQ(text.oddByte, !c.oddByte.empty());
    }
}

// A stream cut anywhere, even inside a unit or between the units of a pair, decodes as the whole.
TEST_P(DecodeUtf16Test, BlocksCutAnywhereDecodeAsTheWhole) {
    const DecodeCase& c = GetParam();
    const std::string bytes = Bytes(c.units, Utf16Order::LittleEndian) + c.oddByte;
    for (std::size_t cut = 0; cut <= bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        calc::Utf16Decoder decoder(Utf16Order::LittleEndian);
        std::string utf8;
        const std::size_t taken = decoder.Append(utf8, bytes.substr(0, cut));
        // Only whole units are taken: a cut at 5 takes 4 bytes.
        EXPECT_EQ(taken, cut - cut % 2);
        // Goes on from taken, not from cut, so that a unit split by the cut is offered again
        // whole.
        const std::size_t rest = decoder.Append(utf8, bytes.substr(taken));
        // Must come last: a high surrogate at the end of a block may still find its partner in the
        // next one, so only here can it become U+FFFD.
        decoder.Finish(utf8);
        EXPECT_EQ(taken + rest, bytes.size() - bytes.size() % 2);
        EXPECT_EQ(utf8, c.utf8);
    }
}

// GoogleTest allows only letters, digits and underscores in these names and wants them unique,
// which binds the names in the table.
INSTANTIATE_TEST_SUITE_P(Texts, DecodeUtf16Test, testing::ValuesIn(DecodeCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Utf16MarkOrderTest, NamesTheOrderOfAUtf16MarkOnly) {
    // The length is given because the text holds a NUL byte, at which the literal would otherwise
    // end.
    EXPECT_EQ(calc::Utf16MarkOrder(std::string_view("\xFF\xFE\x46\x00", 4)), Utf16Order::LittleEndian);
    EXPECT_EQ(calc::Utf16MarkOrder(std::string_view("\xFE\xFF\x00\x46", 4)), Utf16Order::BigEndian);
    EXPECT_EQ(calc::Utf16MarkOrder("\xFF\xFE"), Utf16Order::LittleEndian);
    EXPECT_EQ(calc::Utf16MarkOrder("\xEF\xBB\xBF"), std::nullopt);
    EXPECT_EQ(calc::Utf16MarkOrder("\xFF"), std::nullopt);
    EXPECT_EQ(calc::Utf16MarkOrder("\xFE\xFE"), std::nullopt);
    EXPECT_EQ(calc::Utf16MarkOrder(""), std::nullopt);
}

}  // namespace

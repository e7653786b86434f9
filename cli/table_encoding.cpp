/*
 * Converts table text between UTF-8, UTF-16 and two single-byte code pages. The code pages are
 * listed by byte, and the tables for the way back are computed from them at compile time, so that
 * both directions agree. Runs of ASCII, the same bytes in UTF-8 and in both code pages, are copied
 * whole, and only the other characters are looked up. calc::NextUtf8Character finds where a
 * character ends and whether it is well formed; DecodeUtf8 then only joins its bits.
 */
#include "table_encoding.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "calc/utf8_character.h"

namespace cli {

namespace {

using CodePage = std::array<char16_t, 128>;

// The characters of the bytes 0x80 to 0xFF; an unassigned byte stands for the C1 control of its value.
constexpr CodePage kCp1251 = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409, 0x2039, 0x040A,
    0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6,
    0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456,
    0x0491, 0x00B5, 0x00B6, 0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457, 0x0410,
    0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417, 0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D,
    0x041E, 0x041F, 0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427, 0x0428, 0x0429, 0x042A,
    0x042B, 0x042C, 0x042D, 0x042E, 0x042F, 0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F, 0x0440, 0x0441, 0x0442, 0x0443, 0x0444,
    0x0445, 0x0446, 0x0447, 0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

// Above 0x9F cp1252 is Latin-1: each byte is the character of its value.
constexpr CodePage kCp1252 = [] {
    CodePage page{0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                  0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                  0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    // Index 32 is byte 0xA0, the first one the list above leaves out.
    for (std::size_t i = 32; i < page.size(); ++i) page[i] = static_cast<char16_t>(0x80 + i);
    return page;
}();

// Every character of both code pages lies below this.
constexpr char32_t kCodePageLimit = 0x2200;

// The byte of each character below kCodePageLimit in the code page, 0 for none.
using ReverseCodePage = std::array<unsigned char, kCodePageLimit>;

// Turns a code page round: cp1251 lists 0x0402 first, so entry 0x0402 becomes 0x80. The bytes
// stored are all 0x80 or more, which leaves 0 free to mean that the character has none.
constexpr ReverseCodePage Reverse(const CodePage& page) {
    ReverseCodePage reverse{};
    for (std::size_t i = 0; i < page.size(); ++i) reverse[page[i]] = static_cast<unsigned char>(0x80 + i);
    return reverse;
}

constexpr ReverseCodePage kCp1251Bytes = Reverse(kCp1251);
constexpr ReverseCodePage kCp1252Bytes = Reverse(kCp1252);

// The byte of a character in the code page, or 0 when it has none.
unsigned char CodePageByte(char32_t code, TableEncoding codePage) {
    if (code < 0x80) return static_cast<unsigned char>(code);
    // The reverse tables end here, so a larger code, U+FFFD among them, must not be used as an
    // index.
    if (code >= kCodePageLimit) return 0;
    return (codePage == TableEncoding::Cp1251 ? kCp1251Bytes : kCp1252Bytes)[code];
}

bool IsAscii(char c) { return static_cast<unsigned char>(c) < 0x80; }

// Calls take(character) for each character of the text; a malformed sequence is U+FFFD.
template <typename Take>
void ForEachCharacter(std::string_view text, Take&& take) {
    while (!text.empty()) {
        const calc::Utf8Step step = calc::NextUtf8Character(text);
        take(step.wellFormed ? DecodeUtf8(text.substr(0, step.length)) : U'\uFFFD');
        text.remove_prefix(step.length);
    }
}

// The length of the run of ASCII bytes at the start, eight at a time where it can.
std::size_t AsciiRun(std::string_view text) {
    std::size_t i = 0;
    for (std::uint64_t word; i + 8 <= text.size(); i += 8) {
        // Copied rather than read through a pointer, as the text may start at any address.
        std::memcpy(&word, text.data() + i, 8);
        // The mask holds the top bit of each of the eight bytes, so a result other than 0 means
        // that one of them is not ASCII. The loop below finds which, and also takes the last bytes
        // that do not fill a word.
        if ((word & 0x8080808080808080u) != 0) break;
    }
    while (i < text.size() && IsAscii(text[i])) ++i;
    return i;
}

}  // namespace

std::optional<TableEncoding> CharsetNamed(std::string_view name) {
    std::string lower;
    // Only A to Z are changed, so the locale has no influence on which names match.
    for (const char c : name) lower += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    if (lower == "utf-8" || lower == "utf8") return TableEncoding::Utf8;
    if (lower == "cp1251" || lower == "windows-1251") return TableEncoding::Cp1251;
    if (lower == "cp1252" || lower == "windows-1252") return TableEncoding::Cp1252;
    return std::nullopt;
}

std::string_view CharsetName(TableEncoding encoding) {
    switch (encoding) {
    case TableEncoding::Utf8:
    case TableEncoding::Utf8WithMark: return "utf-8";
    case TableEncoding::Utf16Le:
    case TableEncoding::Utf16Be: return "utf-16";
    case TableEncoding::Cp1251: return "cp1251";
    case TableEncoding::Cp1252: return "cp1252";
    }
    return {};
}

std::string_view ByteOrderMark(TableEncoding encoding) {
    switch (encoding) {
    // None of these marks holds a zero byte, so each view has the full length of its mark.
    case TableEncoding::Utf8WithMark: return "\xEF\xBB\xBF";
    case TableEncoding::Utf16Le: return "\xFF\xFE";
    case TableEncoding::Utf16Be: return "\xFE\xFF";
    default: return {};
    }
}

// The sequence must be well formed and one to four bytes long, as nothing is checked here. The
// lead byte gives the top bits and each later byte six more: E2 82 AC gives 0x2000, 0x80 and 0x2C,
// together U+20AC.
char32_t DecodeUtf8(std::string_view sequence) {
    // Without the step through unsigned char, a byte from 0x80 up could become negative and fill
    // the high bits.
    const auto byte = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(sequence[i])); };
    switch (sequence.size()) {
    case 1: return byte(0);
    case 2: return (byte(0) & 0x1F) << 6 | (byte(1) & 0x3F);
    case 3: return (byte(0) & 0x0F) << 12 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
    default: return (byte(0) & 0x07) << 18 | (byte(1) & 0x3F) << 12 | (byte(2) & 0x3F) << 6 | (byte(3) & 0x3F);
    }
}

// The code's size decides the number of bytes. U+044F takes two: its top bits 0x11 give D1 and its
// low six bits 0x0F give 8F.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void AppendCodePageAsUtf8(std::string& out, std::string_view bytes, TableEncoding codePage) {
    // Any encoding other than Cp1251 is read as cp1252 here, so the caller must pass one of the
    // two.
    const CodePage& page = codePage == TableEncoding::Cp1251 ? kCp1251 : kCp1252;
    while (!bytes.empty()) {
        const std::size_t ascii = AsciiRun(bytes);
        out.append(bytes.data(), ascii);
        bytes.remove_prefix(ascii);
        if (bytes.empty()) break;
        // The ASCII run stopped at this byte, so it is 0x80 or more and the index lies between 0
        // and 127. In cp1251 the byte 0xFF takes the last entry, U+044F.
        AppendUtf8(out, page[static_cast<unsigned char>(bytes[0]) - 0x80]);
        bytes.remove_prefix(1);
    }
}

void AppendEncoded(std::string& out, std::string_view utf8, TableEncoding encoding) {
    switch (encoding) {
    case TableEncoding::Utf8:
    case TableEncoding::Utf8WithMark: out += utf8; return;
    case TableEncoding::Utf16Le:
    case TableEncoding::Utf16Be: {
        const bool little = encoding == TableEncoding::Utf16Le;
        // Writes one 16-bit unit in the chosen byte order: 0x20AC is AC 20 in little-endian and 20
        // AC in big-endian.
        const auto unit = [&](char32_t value) {
            const char high = static_cast<char>(value >> 8), low = static_cast<char>(value & 0xFF);
            out += little ? low : high;
            out += little ? high : low;
        };
        ForEachCharacter(utf8, [&](char32_t code) {
            if (code < 0x10000) {
                unit(code);
            } else {
                // A character beyond 16 bits becomes a surrogate pair. U+1F600 less 0x10000 is
                // 0xF600, whose upper bits 0x3D give D83D and whose low ten bits 0x200 give DE00.
                unit(0xD800 + ((code - 0x10000) >> 10));
                unit(0xDC00 + ((code - 0x10000) & 0x3FF));
            }
        });
        return;
    }
    case TableEncoding::Cp1251:
    case TableEncoding::Cp1252:
        while (!utf8.empty()) {
            const std::size_t ascii = AsciiRun(utf8);
            out.append(utf8.data(), ascii);
            utf8.remove_prefix(ascii);
            if (utf8.empty()) break;
            const calc::Utf8Step step = calc::NextUtf8Character(utf8);
            const unsigned char byte =
                step.wellFormed ? CodePageByte(DecodeUtf8(utf8.substr(0, step.length)), encoding) : 0;
            // A 0 here means no byte: a real zero byte is ASCII and was copied above. A malformed
            // sequence also becomes "?".
            out += byte != 0 ? static_cast<char>(byte) : '?';
            utf8.remove_prefix(step.length);
        }
        return;
    }
}

bool CanEncode(std::string_view utf8, TableEncoding encoding) {
    // The Unicode encodings are accepted without a look at the text.
    if (encoding != TableEncoding::Cp1251 && encoding != TableEncoding::Cp1252) return true;
    bool all = true;
    // A malformed sequence arrives as U+FFFD and so counts as a character the code page cannot
    // hold.
    ForEachCharacter(utf8, [&](char32_t code) { all = all && code != U'\uFFFD' && CodePageByte(code, encoding) != 0; });
    return all;
}

// Lets a text be decoded block by block: the caller appends the whole characters and keeps the
// bytes after them to put before the next block. With `ended` set no more bytes can come, so an
// unfinished character is malformed too.
Utf8Prefix WholeUtf8Prefix(std::string_view bytes, bool ended) {
    std::size_t length = 0;
    for (;;) {
        length += AsciiRun(bytes.substr(length));
        if (length == bytes.size()) return {length, false};
        const std::string_view rest = bytes.substr(length);
        const calc::Utf8Step step = calc::NextUtf8Character(rest);
        if (!step.wellFormed) {
            // A lead byte and continuation bytes up to the end are the start of a character still to come.
            const unsigned char lead = static_cast<unsigned char>(rest[0]);
            // No character starts with C0, C1 or a byte above F4, so waiting for more bytes would
            // not help there. A lone D0 at the end of a block may still be completed, and is
            // malformed only once the text has ended.
            const bool cut = step.length == rest.size() && lead >= 0xC2 && lead <= 0xF4;
            return {length, ended || !cut};
        }
        length += step.length;
    }
}

}  // namespace cli

// The character encodings spreadsheets save tables in, and the conversions between them and the
// UTF-8 text a batch works on.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace cli {

enum class TableEncoding {
    Utf8,
    Utf8WithMark,  // UTF-8 after a byte-order mark, as Excel's "CSV UTF-8"
    Utf16Le,       // with its byte-order mark, as a spreadsheet's "Unicode text"
    Utf16Be,
    Cp1251,  // Windows Cyrillic, as Excel's CSV under a Russian Windows
    Cp1252,  // Windows Western
};

// The encoding that --charset names, "cp1251", "windows-1251", "utf-8" and the like in any letter
// case; nothing for another name.
std::optional<TableEncoding> CharsetNamed(std::string_view name);

// Its name as --charset takes it: "utf-8", "utf-16", "cp1251", "cp1252".
std::string_view CharsetName(TableEncoding encoding);

// The byte-order mark a table in that encoding starts with, or none.
std::string_view ByteOrderMark(TableEncoding encoding);

// Appends the bytes of a code page (cp1251 or cp1252) as UTF-8. Every byte is a character: the
// five bytes the code pages leave unassigned stand for the C1 control of their value, so that
// they come back as they were.
void AppendCodePageAsUtf8(std::string& out, std::string_view bytes, TableEncoding codePage);

// Appends the UTF-8 text in the encoding, without a byte-order mark. A character the code page
// has no byte for is written as "?".
void AppendEncoded(std::string& out, std::string_view utf8, TableEncoding encoding);

// True when each character of the UTF-8 text has its own bytes in the encoding.
bool CanEncode(std::string_view utf8, TableEncoding encoding);

// How much of a text is whole UTF-8 characters: the length of that start, and whether what
// follows it is malformed. Without `ended` a character cut off by the end of the bytes is no
// fault, as its other bytes may still come.
struct Utf8Prefix {
    std::size_t length;
    bool malformed;
};
Utf8Prefix WholeUtf8Prefix(std::string_view bytes, bool ended);

// The character of one well-formed UTF-8 sequence (calc::NextUtf8Character's step).
char32_t DecodeUtf8(std::string_view sequence);

// Appends the character as UTF-8.
void AppendUtf8(std::string& out, char32_t code);

}  // namespace cli

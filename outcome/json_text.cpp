/*
 * Writes a JSON string by copying runs of plain bytes whole and handling whatever stops a run one
 * character at a time. IsPlain refuses bytes from 0x80 up, so non-ASCII text goes through the
 * UTF-8 step.
 */
#include "json_text.h"

#include "calc/utf8_character.h"

namespace outcome {

namespace {
bool IsPlain(unsigned char c) { return c >= 0x20 && c < 0x80 && c != '"' && c != '\\'; }
}  // namespace

void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    while (!text.empty()) {
        // Printable ASCII other than the quote and the backslash stands as it is: a run at a time.
        std::size_t plain = 0;
        while (plain < text.size() && IsPlain(static_cast<unsigned char>(text[plain]))) ++plain;
        if (plain > 0) {
            out.append(text.data(), plain);
            text.remove_prefix(plain);
            continue;
        }
        const calc::Utf8Step step = calc::NextUtf8Character(text);
        const unsigned char c = static_cast<unsigned char>(text[0]);
        if (!step.wellFormed) {
            out += "\\ufffd";
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += text.substr(0, step.length);
        }
        // The length must be at least 1, for ill-formed input too, or the loop would not end.
        text.remove_prefix(step.length);
    }
    out += '"';
}

}  // namespace outcome

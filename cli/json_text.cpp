/*
 * Writes text as a quoted JSON string, one UTF-8 character at a time. Ill-formed bytes are tested
 * for first and become the escape of U+FFFD, so they are never copied out.
 */
#include "json_text.h"

#include "utf8_character.h"

namespace cli {

void AppendJsonString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    while (!text.empty()) {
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
        text.remove_prefix(step.length);
    }
    out += '"';
}

}  // namespace cli

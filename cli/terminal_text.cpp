/*
 * Walks UTF-8 text one character at a time, copying visible characters byte for byte and replacing
 * the rest.
 */
#include "terminal_text.h"

#include <cstdio>

#include "platform/hidden_character.h"
#include "table_encoding.h"
#include "calc/utf8_character.h"

namespace cli {

std::string WithHiddenCharactersShown(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const calc::Utf8Step step = calc::NextUtf8Character(text);
        const char32_t character = step.wellFormed ? DecodeUtf8(text.substr(0, step.length)) : U'\uFFFD';
        if (platform::IsHiddenCharacter(character)) {
            // Even eight hex digits fit: with "<U+", ">" and the terminating null they take 13
            // bytes.
            char code[16];
            std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(character));
            shown += code;
        } else if (step.wellFormed) {
            shown += text.substr(0, step.length);
        } else {
            AppendUtf8(shown, character);
        }
        // Each pass must drop at least one byte, or the loop would not end.
        text.remove_prefix(step.length);
    }
    return shown;
}

}  // namespace cli

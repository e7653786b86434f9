/*
 * Rebuilds UTF-8 text character by character, with Qt's Unicode categories deciding which
 * characters become codes.
 */
#include "visible_text.h"

#include <QChar>

#include <cstdio>

#include "table_encoding.h"
#include "utf8_character.h"

namespace cli {

namespace {

// The same characters as the window's notice writes as codes.
bool IsHidden(char32_t character) {
    // The tab is itself in Other_Control, so without this early exit it would come out as
    // <U+0009>.
    if (character == U'\t') return false;
    // Two noncharacters and a symbol, which the categories below would not catch.
    if (character == U'\uFDD0' || character == U'\uFDD1' || character == U'\uFFFC') return true;
    switch (QChar::category(character)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return false;
    }
}

}  // namespace

std::string WithHiddenCharactersShown(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    while (!text.empty()) {
        const calc::Utf8Step step = calc::NextUtf8Character(text);
        const char32_t character = step.wellFormed ? DecodeUtf8(text.substr(0, step.length)) : U'\uFFFD';
        if (IsHidden(character)) {
            char code[16];
            // Pads to four digits but can grow longer: ESC gives <U+001B>, the language tag
            // <U+E0001>.
            std::snprintf(code, sizeof code, "<U+%04X>", static_cast<unsigned>(character));
            shown += code;
        } else if (step.wellFormed) {
            shown += text.substr(0, step.length);
        } else {
            // U+FFFD is a symbol and so not hidden, which brings malformed bytes here.
            AppendUtf8(shown, character);
        }
        text.remove_prefix(step.length);
    }
    return shown;
}

}  // namespace cli

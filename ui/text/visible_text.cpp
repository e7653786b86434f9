/*
 * Copies a text character by character, replacing each hidden one with its code.
 */
#include "visible_text.h"

#include "platform/hidden_character.h"
#include "utf16_character.h"

namespace ui {

QString WithHiddenCharactersShown(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = Utf16CharacterLength(text, i);
        const char32_t character = Utf16CharacterAt(text, i);
        // Codes have at least four digits: 7 gives "<U+0007>", 0xE0001 gives "<U+E0001>".
        if (platform::IsHiddenCharacter(character))
            shown += QStringLiteral("<U+%1>").arg(static_cast<uint>(character), 4, 16, QLatin1Char('0')).toUpper();
        else shown += QStringView(text).mid(i, length);
        // A surrogate pair fills two units, so its second is skipped here.
        i += length - 1;
    }
    return shown;
}

}  // namespace ui

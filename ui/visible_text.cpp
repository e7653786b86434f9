/*
 * Decides by Unicode category which characters are hidden and copies a text with those written as
 * codes, taking surrogate pairs as one character.
 */
#include "visible_text.h"

#include <QChar>

#include "utf16_character.h"

namespace ui {

bool IsHiddenCharacter(char32_t character) {
    // A tab is in the control category too, so it must be let through before the switch; a line
    // feed is not exempt and becomes "<U+000A>".
    if (character == U'\t') return false;
    switch (QChar::category(character)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    // Pairs arrive already joined, so only an unpaired surrogate matches.
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString WithHiddenCharactersShown(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const bool pair = Utf16CharacterLength(text, i) == 2;
        const char32_t character = pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
        if (IsHiddenCharacter(character))
            shown += QStringLiteral("<U+%1>").arg(static_cast<uint>(character), 4, 16, QLatin1Char('0')).toUpper();
        else
            shown += QStringView(text).mid(i, pair ? 2 : 1);
        if (pair) ++i;
    }
    return shown;
}

}  // namespace ui

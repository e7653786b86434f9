#include "visible_text.h"

#include <QChar>

#include "utf16_character.h"

namespace ui {

bool IsHiddenCharacter(char32_t character) {
    if (character == U'\t') return false;
    // Qt's rich text reads U+FDD0 and U+FDD1 as the start and end of a frame and breaks the line
    // there; U+FFFC stands for an embedded object and draws nothing without one.
    if (character == U'\uFDD0' || character == U'\uFDD1' || character == U'\uFFFC') return true;
    switch (QChar::category(character)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph: return true;
    default: return false;
    }
}

QString WithHiddenCharactersShown(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = Utf16CharacterLength(text, i);
        const char32_t character = Utf16CharacterAt(text, i);
        if (IsHiddenCharacter(character))
            shown += QStringLiteral("<U+%1>").arg(static_cast<uint>(character), 4, 16, QLatin1Char('0')).toUpper();
        else shown += QStringView(text).mid(i, length);
        i += length - 1;
    }
    return shown;
}

}  // namespace ui

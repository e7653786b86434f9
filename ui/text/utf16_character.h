// Steps through a QString one character at a time: a surrogate pair is one character, an unpaired
// surrogate one of its own.
#pragma once

#include <QString>

namespace ui {

// The UTF-16 units of the character that starts at `index`: 2 for a high surrogate followed by a low
// one, else 1.
inline qsizetype Utf16CharacterLength(const QString& text, qsizetype index) {
    return text[index].isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate() ? 2 : 1;
}

// The code point of the character that starts at `index`; an unpaired surrogate stands for itself.
inline char32_t Utf16CharacterAt(const QString& text, qsizetype index) {
    return Utf16CharacterLength(text, index) == 2 ? QChar::surrogateToUcs4(text[index], text[index + 1])
                                                  : text[index].unicode();
}

}  // namespace ui

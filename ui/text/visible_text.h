// Characters that show nothing or act on the text around them (controls, format and bidi marks,
// line and paragraph separators, unpaired surrogates, the marks Qt's rich text keeps for itself)
// written out visibly, so a text that holds them is shown as it is stored and never reordered,
// broken or cut where they stand.
#pragma once

#include <QString>

namespace ui {

// True for a character that would be invisible or would move or break the text around it. The
// tab is none: it shows as a blank.
bool IsHiddenCharacter(char32_t character);

// The text with each hidden character written as its code, "<U+202E>", and all else unchanged.
QString WithHiddenCharactersShown(const QString& text);

}  // namespace ui

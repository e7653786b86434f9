// Texts with the characters that show nothing or act on the text around them
// (platform::IsHiddenCharacter) written out visibly, so that a text holding them is shown as it is
// stored and never reordered, broken or cut where they stand.
#pragma once

#include <QString>

namespace ui {

// The text with each hidden character written as its code, "<U+202E>", and all else unchanged.
QString WithHiddenCharactersShown(const QString& text);

}  // namespace ui

// The characters that show nothing or act on the text around them: controls, format and bidi marks,
// line and paragraph separators, unpaired surrogates, and the marks Qt's rich text keeps for itself.
// The window's notices and parvek-calc's messages write each of them as its code, "<U+202E>".
#pragma once

namespace platform {

// True for a character that would be invisible or would move or break the text around it. The tab
// is none: it shows as a blank.
bool IsHiddenCharacter(char32_t character);

}  // namespace platform

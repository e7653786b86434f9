#include "hidden_character.h"

#include <QChar>

namespace platform {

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

}  // namespace platform

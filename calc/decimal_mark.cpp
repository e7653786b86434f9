#include "decimal_mark.h"

namespace calc {

namespace {
// One per process; written only between calculations, on the window's thread.
char currentMark = '.';
}  // namespace

char DecimalMark() noexcept { return currentMark; }

void LoadDecimalMark(std::string_view separator) noexcept {
    const bool oneSingleByteChar = separator.size() == 1 && static_cast<unsigned char>(separator[0]) < 0x80;
    currentMark = oneSingleByteChar ? separator[0] : '.';
}

}  // namespace calc

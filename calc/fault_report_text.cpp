#include "fault_report_text.h"

namespace calc {

std::string MessageWithFullStop(std::string_view message) {
    // The last byte of a character outside ASCII is at least 0x80 in UTF-8, above "." as that
    // character's code would be in any 8-bit code page, so comparing the last byte suffices.
    std::string shown(message);
    if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.') shown += '.';
    return shown;
}

}  // namespace calc

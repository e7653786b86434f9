/*
 * Turns a calculation's events and its final fault into one line of text. The events come first,
 * in recorded order and each followed by a space, and the fault closes the line, so a run with
 * neither reads "no fault". Quoting escapes control bytes, which keeps line feeds inside a text
 * from breaking the line.
 */
#include "window_events.h"

#include <cstdio>

namespace differential {

std::string Quoted(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        // Unsigned, so that bytes from 128 up, as in UTF-8 text, are copied unchanged instead of
        // testing as below 32.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 32 || byte == 127) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02x", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

void AppendFault(std::string& text, Fault fault, const std::string& message) {
    // Indexed by the enumerator's value, so the order here must follow that of Fault.
    static constexpr const char* kFaults[] = {"no fault", "EZeroDivide", "EInvalidOp", "EOverflow", "other exception"};
    text += kFaults[static_cast<int>(fault)];
    if (fault != Fault::None) {
        text += ' ';
        text += Quoted(message);
    }
}

std::string Describe(const CalculationRun& run) {
    std::string text;
    for (const WindowEvent& event : run.events) {
        switch (event.kind) {
        case WindowEvent::Kind::Caption:
            text += "Panel" + std::to_string(event.field) + "=" + Quoted(event.text) + " ";
            break;
        case WindowEvent::Kind::Notice: text += "notice " + Quoted(event.text) + " "; break;
        case WindowEvent::Kind::Focus: text += "focus Edit" + std::to_string(event.field) + " "; break;
        }
    }
    AppendFault(text, run.fault, run.faultMessage);
    return text;
}

}  // namespace differential

// One effect of a calculation on the window: a caption set, a notice shown or the focus moved.
#pragma once

#include <ostream>
#include <string>

namespace test_support {

struct WindowEvent {
    enum class Kind { Caption, Notice, Focus };
    Kind kind;
    int field;  // Panel number for a caption, Edit number for the focus, 0 for a notice
    std::string text;
    friend bool operator==(const WindowEvent&, const WindowEvent&) = default;
};

// How GoogleTest prints an event in a failure message.
inline void PrintTo(const WindowEvent& event, std::ostream* os) {
    switch (event.kind) {
    case WindowEvent::Kind::Caption: *os << "Panel" << event.field << " := \"" << event.text << '"'; break;
    case WindowEvent::Kind::Notice: *os << "notice \"" << event.text << '"'; break;
    case WindowEvent::Kind::Focus: *os << "focus to Edit" << event.field; break;
    }
}

}  // namespace test_support

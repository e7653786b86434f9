// What a calculation does to the window, as a list of events and the fault it ends with,
// so that the engine's run and the reference's run can be compared as a whole.
#pragma once

#include <string>
#include <vector>

namespace differential {

struct WindowEvent {
    enum class Kind { Caption, Notice, Focus };
    Kind kind;
    int field;  // Panel number for a caption, Edit number for the focus, 0 for a notice
    std::string text;
    friend bool operator==(const WindowEvent&, const WindowEvent&) = default;
};

enum class Fault { None, ZeroDivide, InvalidOp, Overflow, Other };

struct CalculationRun {
    std::vector<WindowEvent> events;
    Fault fault = Fault::None;
    std::string faultMessage;
    friend bool operator==(const CalculationRun&, const CalculationRun&) = default;
};

// A readable form with the bytes of every text escaped, for failure messages.
std::string Describe(const CalculationRun& run);
std::string Quoted(const std::string& text);

}  // namespace differential

// What a calculation does to the window, as a list of events and the fault it ends with,
// so that the engine's run and the reference's run can be compared as a whole.
#pragma once

#include <string>
#include <vector>

#include "tests/support/window_event.h"

namespace differential {

using test_support::WindowEvent;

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
// The fault's name and, for a fault, its quoted message, after what `text` holds.
void AppendFault(std::string& text, Fault fault, const std::string& message);

}  // namespace differential

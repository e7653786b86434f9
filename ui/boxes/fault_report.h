// The general fault report for every exception that leaves one of the program's event handlers.
#pragma once

#include <exception>

namespace ui {

// Shows the exception's message in a critical box captioned with the application title,
// with a full stop added where the last character's code is above that of "." (MessageWithFullStop).
void ShowFaultReport(const std::exception& exception);

// Runs an event handler of ours; an exception it lets out goes to ShowFaultReport and
// never unwinds into Qt's own frames.
template <typename Handler>
void RunHandler(Handler&& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& exception) {
        ShowFaultReport(exception);
    } catch (...) {
        ShowFaultReport(std::exception());
    }
}

}  // namespace ui

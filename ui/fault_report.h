// The general fault report for every exception that leaves one of the program's event handlers.
#pragma once

#include <QString>

#include <exception>

namespace ui {

// Shows the exception's message in a critical box captioned with the application title,
// with a full stop added where the last character's code is above that of ".".
void ShowFaultReport(const std::exception& exception);

// The message as the report shows it: one "." appended when the message is not empty and the
// code of its last character is above that of "." (so ")", "," or " " get none, "?" and "]" get one).
QString MessageWithFullStop(const QString& message);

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

// The text the fault report shows for an exception's message; the window and the command line
// both show it.
#pragma once

#include <string>
#include <string_view>

namespace calc {

// The message (UTF-8) with one "." appended when it is not empty and the code of its last
// character is above that of "." (so ")", "," or " " get none, "?" and "]" get one).
std::string MessageWithFullStop(std::string_view message);

}  // namespace calc

// Qt ends the process through qFatal when its window system cannot start: without a display the
// X11 plugin aborts (exit code 134) after several lines of advice. While a guard lives, that end
// becomes one line on standard error and exit code 1, a failed start-up.
#pragma once

#include <string>

namespace ui {

class PlatformStartGuard {
public:
    // Holds back Qt's messages until the guard ends; argv names the platform with "-platform".
    PlatformStartGuard(int argc, char** argv);
    // Hands the held messages on to the handler that was installed before.
    ~PlatformStartGuard();
    PlatformStartGuard(const PlatformStartGuard&) = delete;
    PlatformStartGuard& operator=(const PlatformStartGuard&) = delete;
};

// The line for a window system that did not start: "xcb" (Qt's default here) names the X server
// and DISPLAY; display is null when DISPLAY is unset.
std::string PlatformFailureLine(const std::string& platform, const char* display);

}  // namespace ui

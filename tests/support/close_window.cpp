// Asks an X11 window to close the way a title bar's close box does.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

#include "wm_delete_window.h"

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    const bool sent = SendDeleteWindow(display, std::strtoul(argv[1], nullptr, 0));
    XCloseDisplay(display);
    return sent ? 0 : 1;
}

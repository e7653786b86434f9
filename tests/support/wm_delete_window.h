// Closing an X11 window the way a title bar's close box does, which works without a window manager.
#pragma once

#include <X11/Xlib.h>

// Sends the window the WM_DELETE_WINDOW message of the WM_PROTOCOLS protocol; false if it was not sent.
bool SendDeleteWindow(Display* display, Window window);

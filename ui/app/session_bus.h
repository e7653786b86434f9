// The program uses no D-Bus session bus of its own. Without a bus address, libdbus would autolaunch
// one on Qt's first query: dbus-launch starts a daemon that outlives the program and writes
// below $HOME.
#pragma once

namespace ui {

// Sets DBUS_SESSION_BUS_ADDRESS to "disabled:" when it is unset or empty, so no bus is launched;
// a bus the session already has (accessibility goes through it) stays in use.
void PreventSessionBusAutolaunch();

}  // namespace ui

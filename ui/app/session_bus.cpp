#include "session_bus.h"

#include <QByteArray>
#include <QtGlobal>

namespace ui {

void PreventSessionBusAutolaunch() {
    // No transport is named "disabled", so a connection attempt fails at once and quietly.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArrayLiteral("disabled:"));
}

}  // namespace ui

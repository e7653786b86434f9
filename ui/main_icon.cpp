/*
 * Wraps a PNG from the program's Qt resources in an icon.
 */
#include "main_icon.h"

namespace ui {

QIcon MainIcon() { return QIcon(QStringLiteral(":/parvek_04.png")); }

}  // namespace ui

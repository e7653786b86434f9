// The program's main icon: the title bar's, the task bar's and every box's.
#pragma once

#include <QIcon>

namespace ui {

QIcon MainIcon();

}  // namespace ui

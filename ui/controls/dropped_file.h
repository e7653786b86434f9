// A drag that carries a file of this machine, as a file manager's does: such a drop is a measurement
// file for the page, never a text for a field.
#pragma once

#include <QMimeData>
#include <QString>

namespace ui {

// The path of the first local file the drag carries, or an empty text.
QString DroppedLocalFile(const QMimeData& data);

}  // namespace ui

/*
 * Checks the drag's URLs in order, skipping remote ones, until a local file turns up.
 */
#include "dropped_file.h"

#include <QUrl>

namespace ui {

QString DroppedLocalFile(const QMimeData& data) {
    if (!data.hasUrls()) return {};
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) return url.toLocalFile();
    }
    return {};
}

}  // namespace ui

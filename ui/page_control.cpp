#include "page_control.h"

#include <QFontMetrics>

namespace ui {

namespace {
// Blank room on each side of a caption, in units of the caption font's average character width;
// the style's own room would push the last tab out of the row.
constexpr int kCaptionRoomChars = 1;
}  // namespace

PageTabBar::PageTabBar(QWidget* parent) : QTabBar(parent) {
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    setExpanding(false);
}

QSize PageTabBar::tabSizeHint(int index) const {
    const QFontMetrics metrics(font());
    const QSize styled = QTabBar::tabSizeHint(index);
    const int room = kCaptionRoomChars * metrics.averageCharWidth();
    return QSize(metrics.horizontalAdvance(tabText(index)) + 2 * room, styled.height());
}

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {
    setTabBar(new PageTabBar(this));
}

}  // namespace ui

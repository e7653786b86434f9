#include "page_control.h"

#include <QApplication>
#include <QFontInfo>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTabBar>

#include <algorithm>

namespace ui {

namespace {
// The blank room beside a tab's caption, both sides together: the caption font's character height,
// but no more than the page control's width leaves over the captions, shared by the tabs. The
// styles' own room, 12 pixels a side, would push the last of the four tabs out of the row; and on
// some densities the font grows by a pixel where the window, scaled by the font's line, does not.
int CaptionRoom(const QTabBar& tabs) {
    const int room = QFontInfo(tabs.font()).pixelSize();
    const QWidget* row = tabs.parentWidget();
    if (row == nullptr || tabs.count() == 0) return room;
    int captions = 0;
    for (int i = 0; i < tabs.count(); ++i)
        captions += tabs.fontMetrics().size(Qt::TextShowMnemonic, tabs.tabText(i)).width();
    return std::clamp((row->width() - captions) / int(tabs.count()), 0, room);
}

class CaptionRoomStyle : public QProxyStyle {
public:
    explicit CaptionRoomStyle(QStyle* base) : QProxyStyle(base) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_TabBarTabHSpace) {
            if (const auto* tabs = qobject_cast<const QTabBar*>(widget)) return CaptionRoom(*tabs);
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};
}  // namespace

PageControl::PageControl(QWidget* parent) : QTabWidget(parent) {
    setUsesScrollButtons(false);
    setElideMode(Qt::ElideNone);
    // A click on a tab takes the focus to the tab row, as a click on a native tab control does.
    tabBar()->setFocusPolicy(Qt::StrongFocus);
    // A copy of the application's style of its own, so the application's style keeps its room.
    if (QStyle* base = QStyleFactory::create(QApplication::style()->name())) {
        auto* style = new CaptionRoomStyle(base);
        style->setParent(tabBar());
        tabBar()->setStyle(style);
    }
}

}  // namespace ui

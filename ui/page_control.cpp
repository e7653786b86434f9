#include "page_control.h"

#include <QApplication>
#include <QFontInfo>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTabBar>

namespace ui {

namespace {
// Leaves half the caption font's character height blank on each side of a tab's caption; the
// styles' own room, 12 pixels a side, would push the last of the four tabs out of the row.
class CaptionRoomStyle : public QProxyStyle {
public:
    explicit CaptionRoomStyle(QStyle* base) : QProxyStyle(base) {}

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_TabBarTabHSpace && widget != nullptr) return QFontInfo(widget->font()).pixelSize();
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

// The page control: a row of text tabs over the pages, each tab just wide enough for its caption, so
// the four tabs fit in one row with no scroll arrows.
#pragma once

#include <QTabBar>
#include <QTabWidget>

namespace ui {

class PageTabBar : public QTabBar {
    Q_OBJECT

public:
    explicit PageTabBar(QWidget* parent = nullptr);

protected:
    QSize tabSizeHint(int index) const override;
};

class PageControl : public QTabWidget {
    Q_OBJECT

public:
    explicit PageControl(QWidget* parent = nullptr);
};

}  // namespace ui

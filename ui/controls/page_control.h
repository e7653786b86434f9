// The page control: a single row of text tabs over the pages, each tab just wide enough for its
// caption, so the four tabs fit in the row whole, with no scroll arrows.
#pragma once

#include <QTabWidget>

namespace ui {

class PageControl : public QTabWidget {
    Q_OBJECT

public:
    explicit PageControl(QWidget* parent = nullptr);
};

}  // namespace ui

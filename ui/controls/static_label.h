// A label: one line of plain static text, sized to its caption; no accelerator, no buddy.
#pragma once

#include <QLabel>

namespace ui {

class StaticLabel : public QLabel {
    Q_OBJECT

public:
    StaticLabel(const QString& caption, QWidget* parent);
};

}  // namespace ui

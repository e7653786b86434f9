// A push button that clicks on the mouse, on Space and on Enter while it has the focus, and is framed
// dark while focused; never a default button.
#pragma once

#include <QPushButton>

namespace ui {

class PushButton : public QPushButton {
    Q_OBJECT

public:
    PushButton(const QString& caption, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ui

// An input field: a one-line box that takes any text and selects all of it when the keyboard or the
// program gives it the focus.
#pragma once

#include <QLineEdit>

namespace ui {

class InputField : public QLineEdit {
    Q_OBJECT

public:
    explicit InputField(QWidget* parent = nullptr);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace ui

#include "input_field.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <limits>

namespace ui {

InputField::InputField(QWidget* parent) : QLineEdit(parent) {
    // Without this the box would cut its text at 32767 characters.
    setMaxLength(std::numeric_limits<int>::max());
    setFocusPolicy(Qt::StrongFocus);
}

void InputField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // QLineEdit selects on Tab, Backtab and shortcuts; focus set by the program selects as well.
    // A click keeps the caret where it landed, and a window coming back keeps the old selection.
    if (event->reason() == Qt::OtherFocusReason) selectAll();
}

void InputField::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Neither key means anything here, and neither goes on to the page or the window.
        event->accept();
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}

}  // namespace ui

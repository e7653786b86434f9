#include "push_button.h"

#include <QKeyEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace ui {

PushButton::PushButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    setAutoDefault(false);
    setDefault(false);
    setFocusPolicy(Qt::StrongFocus);
}

void PushButton::keyPressEvent(QKeyEvent* event) {
    // QPushButton takes Enter only as a default button, which no button here is.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        event->accept();
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void PushButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    if (!hasFocus()) {
        painter.drawControl(QStyle::CE_PushButton, option);
        return;
    }
    // Drawn as the style draws a default button: the bevel one pixel in, the dotted focus rectangle
    // four pixels in, a flat face while pressed; the pixel left round the bevel is the dark frame.
    option.features |= QStyleOptionButton::DefaultButton | QStyleOptionButton::AutoDefaultButton;
    painter.drawControl(QStyle::CE_PushButton, option);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace ui

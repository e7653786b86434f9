#include "modal_box.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>

namespace ui {

QWidget* BoxOwner() {
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

namespace {
QMargins FrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}
}  // namespace

void CentreOnScreen(QWidget& box) {
    const QWidget* owner = box.parentWidget();
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    // A window manager frames the box only once it is mapped; until then the frame of the window it
    // belongs to, framed by the same window manager, stands in for its own.
    const QMargins known = FrameMargins(box);
    const QMargins frame = !known.isNull() || owner == nullptr ? known : FrameMargins(*owner->window());
    const QRect area = screen->geometry();
    const QSize size = box.size().grownBy(frame);
    const QPoint corner(area.x() + std::max(0, (area.width() - size.width()) / 2),
                        area.y() + std::max(0, (area.height() - size.height()) / 2));
    // move() takes the frame's corner and places the client area by the frame it knows so far.
    box.move(corner + QPoint(frame.left() - known.left(), frame.top() - known.top()));
}

FocusReturn::FocusReturn() : window_(QApplication::activeWindow()), focus_(QApplication::focusWidget()) {}

FocusReturn::~FocusReturn() {
    if (window_ != nullptr && window_->isVisible()) window_->activateWindow();
    if (focus_ != nullptr && focus_->isVisible() && focus_->isEnabled()) focus_->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace ui

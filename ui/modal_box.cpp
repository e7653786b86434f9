/*
 * Chooses the owner of a modal box, centres the box on the owner's screen and hands activation and
 * focus back afterwards.
 */
#include "modal_box.h"

#include <QApplication>
#include <QScreen>

#include <algorithm>

namespace ui {

QWidget* BoxOwner() {
    // A modal widget comes first, so that a second box belongs to the one already open.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    return QApplication::activeWindow();
}

void CentreOnScreen(QWidget& box) {
    const QWidget* owner = box.parentWidget();
    const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return;
    // The frame is known only where the platform reports it before the box is mapped.
    const QRect area = screen->geometry();
    const QSize size = box.frameGeometry().size();
    // A box larger than the screen starts at the screen's corner, not outside it; one 400 wide on
    // 1920 starts 760 in.
    box.move(area.x() + std::max(0, (area.width() - size.width()) / 2),
             area.y() + std::max(0, (area.height() - size.height()) / 2));
}

// Construct it before the box, so that it records the focus from before and its destructor runs
// after the box's.
FocusReturn::FocusReturn() : window_(QApplication::activeWindow()), focus_(QApplication::focusWidget()) {}

FocusReturn::~FocusReturn() {
    if (window_ != nullptr && window_->isVisible()) window_->activateWindow();
    if (focus_ != nullptr && focus_->isVisible() && focus_->isEnabled()) focus_->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace ui

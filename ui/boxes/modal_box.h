// What the notice box and the fault report share: the window they belong to, their place at the
// centre of the screen, and the focus given back to the control that had it once they close.
#pragma once

#include <QPointer>
#include <QWidget>

namespace ui {

// The window a box opened now belongs to: the open modal box, else the active window, else none.
QWidget* BoxOwner();

// Puts the box at the centre of its owner's screen (the primary screen without an owner), but
// never beyond the screen's left or top edge. Call it once the box has its final size.
void CentreOnScreen(QWidget& box);

// Remembers the active window and its focused control, and gives both back on leaving scope.
class FocusReturn {
public:
    FocusReturn();
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focus_;
};

}  // namespace ui

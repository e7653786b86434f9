#include "input_field.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <memory>

#include "dropped_file.h"
#include "ui/boxes/notice_box.h"
#include "ui/text/visible_text.h"

namespace ui {
namespace {

// Where a line ends: LF, VT, FF, CR, NEL, the line separator and the paragraph separator.
bool IsLineBreak(QChar character) {
    switch (character.unicode()) {
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x85:
    case 0x2028:
    case 0x2029: return true;
    default: return false;
    }
}

// Whether QLineEdit inserts the text of this key, by the rule of Qt's own input controls: format
// characters (ZWNJ, the direction marks) even with Ctrl+Shift, which types them on some systems;
// otherwise nothing with Ctrl or Ctrl+Shift, while AltGr (Ctrl+Alt) types; then printable and
// private-use characters and whole surrogate pairs.
bool InsertsText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) return false;
    const QChar first = text.front();
    if (first.category() == QChar::Other_Format) return true;
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier)) return false;
    return first.isPrint() || first.category() == QChar::Other_PrivateUse ||
           (first.isHighSurrogate() && text.size() > 1 && text[1].isLowSurrogate());
}

// What a one-line box takes of a pasted text: its first line, hidden characters written out.
QString PastedLine(const QString& text) {
    qsizetype end = 0;
    while (end < text.size() && !IsLineBreak(text[end])) ++end;
    return WithHiddenCharactersShown(text.first(end));
}

}  // namespace

InputField::InputField(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(kLongestText);
    setFocusPolicy(Qt::StrongFocus);
}

bool InputField::InsertPasted(const QString& text) {
    const QString line = PastedLine(text);
    if (!HasRoomFor(line.size())) {
        ShowNotice(QStringLiteral("Текст не вставлен: поле вмещает не более %1 знаков.").arg(maxLength()));
        return false;
    }
    insert(line);
    return true;
}

bool InputField::HasRoomFor(qsizetype added) const {
    return text().size() - selectedText().size() + added <= maxLength();
}

void InputField::Paste(QClipboard::Mode mode) {
    if (!isReadOnly()) InsertPasted(QGuiApplication::clipboard()->text(mode));
}

void InputField::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // QLineEdit selects on Tab, Backtab and shortcuts; focus set by the program selects as well.
    // A click keeps the caret where it landed, and a window coming back keeps the old selection.
    if (event->reason() == Qt::OtherFocusReason) selectAll();
}

void InputField::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste)) {
        Paste(QClipboard::Clipboard);
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Neither key means anything here, and neither goes on to the page or the window.
        event->accept();
        return;
    default: break;
    }
    // A character typed into a full field is refused with a notice, never dropped unseen.
    if (!isReadOnly() && InsertsText(*event) && !HasRoomFor(event->text().size())) {
        event->accept();
        ShowNotice(QStringLiteral("Поле вмещает не более %1 знаков.").arg(maxLength()));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void InputField::contextMenuEvent(QContextMenuEvent* event) {
    // The menu's Paste entry is the action that QLineEdit wires, by signature, to its paste slot;
    // it is wired to ours instead.
    const std::unique_ptr<QMenu> menu(createStandardContextMenu());
    for (QAction* action : menu->actions()) {
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste())))
            connect(action, &QAction::triggered, this, [this] { Paste(QClipboard::Clipboard); });
    }
    menu->exec(event->globalPos());
}

void InputField::mouseReleaseEvent(QMouseEvent* event) {
    // The middle button pastes the X11 selection.
    if (event->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
        deselect();
        Paste(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// A file is left to the window, which reads it as a measurement for the page.
void InputField::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedLocalFile(*event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    QLineEdit::dragEnterEvent(event);
}

void InputField::dragMoveEvent(QDragMoveEvent* event) {
    if (!DroppedLocalFile(*event->mimeData()).isEmpty()) {
        event->ignore();
        return;
    }
    QLineEdit::dragMoveEvent(event);
}

void InputField::dropEvent(QDropEvent* event) {
    // A drag within the field only moves its own text.
    if (event->source() == this || isReadOnly() || !event->mimeData()->hasText()) {
        QLineEdit::dropEvent(event);
        return;
    }
    // Taken as a copy, so the source never deletes a text of which only a part may have come in.
    deselect();
    setCursorPosition(cursorPositionAt(event->position().toPoint()));
    if (!InsertPasted(event->mimeData()->text())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    setFocus(Qt::MouseFocusReason);
}

}  // namespace ui

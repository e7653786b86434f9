// An input field: a one-line box that selects all of its text when the keyboard or the program
// gives it the focus. A pasted or dropped text keeps its first line, shows its hidden characters
// as codes, and is refused with a notice when the field cannot hold it whole. A dropped file goes on
// to the page.
#pragma once

#include <QClipboard>
#include <QLineEdit>

namespace ui {

class InputField : public QLineEdit {
    Q_OBJECT

public:
    // A one-line box holds at most this many characters, as the system's own edit box does by
    // default: each keystroke then re-lays the text out in under a tenth of a second.
    static constexpr int kLongestText = 32767;

    explicit InputField(QWidget* parent = nullptr);

    // Puts the text in place of the selection, or at the caret, as a paste does; false when it
    // was refused for its length.
    bool InsertPasted(const QString& text);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void Paste(QClipboard::Mode mode);
    // Whether `added` more characters fit in place of the selection.
    bool HasRoomFor(qsizetype added) const;
};

}  // namespace ui

// What the main-window tests share: a shown and active TForm1, and a stand-in user who closes every
// modal box the window opens and remembers what it said.
#pragma once

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <memory>

#include "ui/window/main_window.h"
#include "ui/controls/page_control.h"
#include "ui/controls/window_style.h"

// A fresh window, shown at its place and active, so the keyboard reaches it. Built as the program
// builds it: the page control and the first page once shown, every other page when first shown.
inline std::unique_ptr<ui::TForm1> ShowActiveWindow(ui::TForm1::Content content = ui::TForm1::Content::BuiltWhenShown) {
    auto window = std::make_unique<ui::TForm1>(content);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) return nullptr;
    return window;
}

// Shows every page once, the last first, as a user looking through the window does, and ends on
// the first page again, every page built.
inline void ShowEveryPage(ui::TForm1& window) {
    for (int page = window.PageControl2->count() - 1; page >= 0; --page) window.PageControl2->setCurrentIndex(page);
}

// The name the keyboard tests give the page control's tab row, which has no object name.
inline const QString kTabRow = QStringLiteral("tab row");

// The object name of the control with the keyboard focus.
inline QString FocusName(const ui::TForm1& window) {
    QWidget* focused = QApplication::focusWidget();
    if (focused == window.PageControl2->tabBar()) return kTabRow;
    return focused != nullptr ? focused->objectName() : QStringLiteral("nothing");
}

// A key typed into the window, as the window system delivers it.
inline void Press(ui::TForm1& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(window.windowHandle(), key, modifiers);
}

// Ctrl+Tab: the next page. Ctrl+Shift+Tab, which reaches Qt as Backtab: the page before.
inline void NextPage(ui::TForm1& window) { Press(window, Qt::Key_Tab, Qt::ControlModifier); }
inline void PreviousPage(ui::TForm1& window) {
    Press(window, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
}

// The object name of the page shown.
inline QString PageName(const ui::TForm1& window) { return window.PageControl2->currentWidget()->objectName(); }

// The text a box shows, as its user reads it.
inline QString ShownText(const QWidget& box) {
    if (const auto* messageBox = qobject_cast<const QMessageBox*>(&box)) return messageBox->text();
    QStringList texts;
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        if (label->textFormat() == Qt::PlainText) {
            texts << label->text();
            continue;
        }
        QTextDocument document;
        document.setHtml(label->text());
        texts << document.toPlainText();
    }
    return texts.join(u'\n');
}

// Closes each modal box shortly after it opens, by its close box, and keeps its text.
class BoxCatcher : public QObject {
public:
    BoxCatcher() {
        connect(&timer_, &QTimer::timeout, this, [this] {
            QWidget* box = QApplication::activeModalWidget();
            if (box == nullptr) return;
            texts << ShownText(*box);
            box->close();
        });
        timer_.start(5);
    }

    QStringList texts;

private:
    QTimer timer_;
};

// Texts that reach an input field from outside: pasted with the keyboard, the context menu or the
// middle button, or dropped. Each keeps its first line, shows its hidden characters as codes, is
// never interpreted, and is refused with a notice when the field cannot hold it whole. Runs on the
// offscreen platform and on a real X server.
#include <QTest>

#include <QAction>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>

#include "calc/decimal_mark.h"
#include "ui/controls/input_field.h"
#include "main_window_fixture.h"
#include "ui/controls/page_control.h"
#include "ui/controls/push_button.h"
#include "ui/controls/result_field.h"
#include "platform/hidden_character.h"
#include "ui/text/visible_text.h"

namespace {

// Puts the text on the clipboard as a program would: UTF-8 bytes under text/plain.
void PutOnClipboard(const QByteArray& utf8, QClipboard::Mode mode = QClipboard::Clipboard) {
    auto* data = new QMimeData;
    data->setData(QStringLiteral("text/plain;charset=utf-8"), utf8);
    data->setData(QStringLiteral("text/plain"), utf8);
    QApplication::clipboard()->setMimeData(data, mode);
}

// Opens the field's context menu and picks its Paste entry, the one that shows the paste
// shortcut, once the menu is up.
bool PasteFromContextMenu(QLineEdit* field) {
    bool picked = false;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) return;
        const QString shortcut = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QAction* action : menu->actions()) {
            if (!action->text().endsWith(u'\t' + shortcut)) continue;
            picked = action->isEnabled();
            action->trigger();
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, field->rect().center(),
                            field->mapToGlobal(field->rect().center()));
    QApplication::sendEvent(field, &event);
    return picked;
}

// Drops the text on the field as another program's drag would, proposing to move it.
Qt::DropAction Drop(QLineEdit* field, const QString& text) {
    QMimeData data;
    data.setText(text);
    const QPointF at(field->width() - 2, field->height() / 2);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(field, &drop);
    return drop.isAccepted() ? drop.dropAction() : Qt::IgnoreAction;
}

}  // namespace

class PastedInputTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ui::TForm1> window_;

    // The first page with its three other fields valid, so a click reports Edit1 alone.
    void FillTheOtherFields() {
        window_->Edit2->setText(QStringLiteral("50"));
        window_->Edit3->setText(QStringLiteral("10"));
        window_->Edit4->setText(QStringLiteral("40"));
    }

private slots:
    void initTestCase() { ui::UseClassicStyle(); }

    void init() {
        calc::LoadDecimalMark(",");
        window_ = ShowActiveWindow();
        QVERIFY(window_);
        window_->Edit1->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), window_->Edit1);
    }

    void cleanup() {
        window_.reset();
        QApplication::clipboard()->clear();
    }

    void pastedTextKeepsItsFirstLine_data() {
        QTest::addColumn<QString>("held");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("result");
        QTest::newRow("LF") << "" << 0 << "12\n34"
                            << "12";
        QTest::newRow("CR LF") << "" << 0 << "12,5\r\n34\r\n"
                               << "12,5";
        QTest::newRow("CR") << "" << 0 << "12\r34"
                            << "12";
        QTest::newRow("vertical tab") << "" << 0 << "12\v34"
                                      << "12";
        QTest::newRow("form feed") << "" << 0 << "12\f34"
                                   << "12";
        QTest::newRow("next line") << "" << 0 << "12\u008534"
                                   << "12";
        QTest::newRow("line separator") << "" << 0 << "12\u202834"
                                        << "12";
        QTest::newRow("paragraph separator") << "" << 0 << "12\u202934"
                                             << "12";
        QTest::newRow("first line empty") << "5" << 1 << "\n34"
                                          << "5";
        QTest::newRow("at the caret") << "ab" << 1 << "12\n34"
                                      << "a12b";
        QTest::newRow("blanks of the first line kept") << "" << 0 << " 1 \n2"
                                                       << " 1 ";
    }

    // Ctrl+V and Shift+Insert, on the real clipboard.
    void pastedTextKeepsItsFirstLine() {
        QFETCH(QString, held);
        QFETCH(int, caret);
        QFETCH(QString, pasted);
        QFETCH(QString, result);
        for (const QKeyCombination key : {Qt::ControlModifier | Qt::Key_V, Qt::ShiftModifier | Qt::Key_Insert}) {
            window_->Edit1->setText(held);
            window_->Edit1->setCursorPosition(caret);
            PutOnClipboard(pasted.toUtf8());
            QTest::keyClick(window_->Edit1, key.key(), key.keyboardModifiers());
            QCOMPARE(window_->Edit1->text(), result);
            QCOMPARE(QApplication::clipboard()->text(), pasted);
        }
    }

    void everyWayOfPastingKeepsTheFirstLine() {
        PutOnClipboard("12\n34");
        QVERIFY(PasteFromContextMenu(window_->Edit1));
        QCOMPARE(window_->Edit1->text(), QStringLiteral("12"));

        window_->Edit1->clear();
        QCOMPARE(Drop(window_->Edit1, QStringLiteral("56\n78")), Qt::CopyAction);
        QCOMPARE(window_->Edit1->text(), QStringLiteral("56"));

        if (!QApplication::clipboard()->supportsSelection()) QSKIP("this platform has no selection to paste");
        window_->Edit1->clear();
        PutOnClipboard("90\n12", QClipboard::Selection);
        QTest::mouseClick(window_->Edit1, Qt::MiddleButton, Qt::NoModifier, window_->Edit1->rect().center());
        QCOMPARE(window_->Edit1->text(), QStringLiteral("90"));
    }

    void hostileClipboardTextIsAClearInputError_data() {
        QTest::addColumn<QByteArray>("clipboard");
        QTest::addColumn<QString>("field");
        QTest::newRow("NUL at the end") << QByteArray("12\0", 3) << "12<U+0000>";
        QTest::newRow("NUL inside") << QByteArray(
                                           "1\0"
                                           "2",
                                           3)
                                    << "1<U+0000>2";
        QTest::newRow("other controls") << QByteArray(
                                               "\x01"
                                               "12\x1b\x7f")
                                        << "<U+0001>12<U+001B><U+007F>";
        QTest::newRow("invalid UTF-8") << QByteArray("12\xff\xc3") << "12\uFFFD\uFFFD";
        QTest::newRow("right-to-left override") << QString("\u202E12,5").toUtf8() << "<U+202E>12,5";
        QTest::newRow("bidi marks and isolates")
            << QString("\u200F1\u20662\u2069\u200E").toUtf8() << "<U+200F>1<U+2066>2<U+2069><U+200E>";
        QTest::newRow("zero width space and BOM") << QString("12\uFEFF,5\u200B").toUtf8() << "12<U+FEFF>,5<U+200B>";
        QTest::newRow("bold markup") << QByteArray("<b>12</b>") << "<b>12</b>";
        QTest::newRow("image markup") << QByteArray("<img src=\"/usr/share/pixmaps/debian-logo.png\">")
                                      << "<img src=\"/usr/share/pixmaps/debian-logo.png\">";
        QTest::newRow("entity") << QByteArray("1&#8238;2") << "1&#8238;2";
    }

    // The field shows what it holds, and the click reports exactly that, with the focus back on it.
    void hostileClipboardTextIsAClearInputError() {
        QFETCH(QByteArray, clipboard);
        QFETCH(QString, field);
        FillTheOtherFields();
        PutOnClipboard(clipboard);
        QTest::keyClick(window_->Edit1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(window_->Edit1->text(), field);

        BoxCatcher boxes;
        QTest::mouseClick(window_->BitBtn1, Qt::LeftButton);
        QTRY_COMPARE(boxes.texts.size(), 1);
        // As the label draws it: "&" underlines the next character, all else shows as it is.
        QString shown = QStringLiteral("Ошибка") + field;
        shown.remove(u'&');
        QCOMPARE(boxes.texts.front(), shown);
        for (const QChar character : boxes.texts.front()) QVERIFY(!platform::IsHiddenCharacter(character.unicode()));
        QTRY_COMPARE(QApplication::focusWidget(), window_->Edit1);
        QCOMPARE(window_->Panel1->Caption(), QString());
    }

    // Tabs are blanks: trimmed at the ends as ever, so a cell copied from a spreadsheet computes.
    void pastedTabsStayBlanks() {
        FillTheOtherFields();
        PutOnClipboard("\t100\t\n");
        QTest::keyClick(window_->Edit1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(window_->Edit1->text(), QStringLiteral("\t100\t"));
        BoxCatcher boxes;
        QTest::mouseClick(window_->BitBtn1, Qt::LeftButton);
        QCOMPARE(boxes.texts, QStringList());
        QCOMPARE(window_->Panel1->Caption(), QStringLiteral("0,00785375"));
    }

    void fieldHoldsTheLongestTextAndRefusesMoreWithANotice_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Ctrl+V") << "keys";
        QTest::newRow("context menu") << "menu";
        QTest::newRow("drop") << "drop";
        QTest::newRow("typing") << "type";
    }

    // Filled to the last character, the field takes nothing more: the user is told, the field
    // keeps its text, and a pasted text stays whole on the clipboard.
    void fieldHoldsTheLongestTextAndRefusesMoreWithANotice() {
        QFETCH(QString, way);
        const QString held = QString(ui::InputField::kLongestText - 3, u'1') + QStringLiteral("2,5");
        PutOnClipboard(held.toUtf8());
        QTest::keyClick(window_->Edit1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(window_->Edit1->text(), held);

        BoxCatcher boxes;
        const QString more = QStringLiteral("7");
        PutOnClipboard(more.toUtf8());
        if (way == "keys") QTest::keyClick(window_->Edit1, Qt::Key_V, Qt::ControlModifier);
        if (way == "menu") PasteFromContextMenu(window_->Edit1);
        if (way == "drop") QCOMPARE(Drop(window_->Edit1, more), Qt::IgnoreAction);
        if (way == "type") QTest::keyClick(window_->Edit1, Qt::Key_7);
        QTRY_COMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts.front().contains(QString::number(ui::InputField::kLongestText)),
                 qPrintable(boxes.texts.front()));
        QCOMPARE(window_->Edit1->text(), held);
        QCOMPARE(QApplication::clipboard()->text(), more);

        // With room made by a selection, the same text goes in without a word.
        window_->Edit1->setSelection(0, 1);
        QTest::keyClick(window_->Edit1, Qt::Key_7);
        QCOMPARE(window_->Edit1->text(), more + held.mid(1));
        QCOMPARE(boxes.texts.size(), 1);
    }

    void everyCharacterAFullFieldRefusesGetsTheNotice_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<bool>("character");  // whether the field takes the key's text where it has room
        QTest::newRow("zero width non-joiner U+200C") << "\u200C" << Qt::KeyboardModifiers() << true;
        QTest::newRow("right-to-left mark with Ctrl+Shift")
            << "\u200F" << (Qt::ControlModifier | Qt::ShiftModifier) << true;
        QTest::newRow("private use U+E000") << "\uE000" << Qt::KeyboardModifiers() << true;
        QTest::newRow("emoji, a surrogate pair") << "\U0001F600" << Qt::KeyboardModifiers() << true;
        QTest::newRow("euro sign with AltGr, which is Ctrl+Alt")
            << "€" << (Qt::ControlModifier | Qt::AltModifier) << true;
        QTest::newRow("Ctrl+Shift+Q, a command") << "Q" << (Qt::ControlModifier | Qt::ShiftModifier) << false;
        QTest::newRow("bell U+0007, a control character") << "\a" << Qt::KeyboardModifiers() << false;
    }

    // A key whose text the field would take gets the notice when the field is full, printable or
    // not; a key that types nothing gets none. With room made, the same key goes in without a word.
    void everyCharacterAFullFieldRefusesGetsTheNotice() {
        QFETCH(QString, typed);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(bool, character);
        const QString full(ui::InputField::kLongestText, u'1');
        window_->Edit1->setText(full);
        BoxCatcher boxes;
        QTest::sendKeyEvent(QTest::Click, window_->Edit1, Qt::Key_unknown, typed, modifiers);
        QCOMPARE(boxes.texts.size(), character ? 1 : 0);
        QCOMPARE(window_->Edit1->text(), full);

        window_->Edit1->setSelection(0, int(typed.size()));
        QTest::sendKeyEvent(QTest::Click, window_->Edit1, Qt::Key_unknown, typed, modifiers);
        QCOMPARE(window_->Edit1->text(), character ? typed + full.mid(typed.size()) : full);
        QCOMPARE(boxes.texts.size(), character ? 1 : 0);
    }

    void megabytePasteIsRefusedWholeWithANotice() {
        window_->Edit1->setText(QStringLiteral("12"));
        window_->Edit1->end(false);
        const QByteArray megabyte(1 << 20, '9');
        PutOnClipboard(megabyte);
        BoxCatcher boxes;
        QTest::keyClick(window_->Edit1, Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(boxes.texts.size(), 1);
        QCOMPARE(window_->Edit1->text(), QStringLiteral("12"));
        QCOMPARE(QApplication::clipboard()->text().size(), megabyte.size());

        // One character under the limit still fits beside what the field holds.
        PutOnClipboard(QString(ui::InputField::kLongestText - window_->Edit1->text().size(), u'7').toUtf8());
        QTest::keyClick(window_->Edit1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(window_->Edit1->text().size(), ui::InputField::kLongestText);
        QCOMPARE(boxes.texts.size(), 1);
    }

    // The longest text the field holds, reported by a click: the notice fits the screen, and its
    // button takes a mouse click.
    void longestTextGivesANoticeWithinTheScreen() {
        FillTheOtherFields();
        PutOnClipboard(QByteArray(ui::InputField::kLongestText, 'W'));
        QTest::keyClick(window_->Edit1, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(window_->Edit1->text().size(), ui::InputField::kLongestText);

        QRect box, button, screen;
        QTimer::singleShot(0, [&] {
            QWidget* notice = QApplication::activeModalWidget();
            if (notice == nullptr) return;
            QTRY_VERIFY(notice->isVisible());
            box = notice->frameGeometry();
            screen = notice->screen()->geometry();
            auto* ok = notice->findChild<QPushButton*>();
            button = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
            QTest::mouseClick(ok, Qt::LeftButton);
        });
        QTest::mouseClick(window_->BitBtn1, Qt::LeftButton);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QVERIFY2(
            screen.contains(box),
            qPrintable(QStringLiteral("box %1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
        QVERIFY(screen.contains(button));
        QTRY_COMPARE(QApplication::focusWidget(), window_->Edit1);
    }
};

QTEST_MAIN(PastedInputTest)
#include "pasted_input_test.moc"

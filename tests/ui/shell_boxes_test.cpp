// The notice box, the fault report and the start-up failure box, driven with real key and mouse
// events on the offscreen platform.
#include <QtTest>

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>
#include <memory>
#include <stdexcept>

#include "ui/boxes/application_title.h"
#include "calc/exceptions.h"
#include "ui/boxes/fault_report.h"
#include "ui/boxes/notice_box.h"
#include "ui/app/startup_failure.h"

namespace {

// Runs `open`, which shows a modal box and waits for it; once the box is up and active, hands it
// to `use`, which must close it. A box still open after ten seconds is closed and reported.
bool WithOpenBox(const std::function<void()>& open, const std::function<void(QWidget&)>& use) {
    // Stays false when `open` shows no modal box, or when the box never becomes active; either way
    // the caller gets false.
    bool used = false;
    // Queued before `open` runs because `open` blocks until the box closes. The box's own event
    // loop then fires this timer, so the code below runs while `open` is still on the stack.
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) return;
        // A box counts as active with its owner already; wait until it has the keyboard itself.
        QTRY_VERIFY(QApplication::activeWindow() == box);
        // Set before `use` runs, so it says only that the box was reached. A QVERIFY or QCOMPARE
        // that fails inside `use` returns from `use` alone and skips its closing step; the box
        // then stays up until the watchdog closes it, and the result is false through `stuck`.
        used = true;
        use(*box);
    });
    // A local timer, so it dies with this call and cannot close a box that a later call opens.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    bool stuck = false;
    // Also runs inside the box's event loop. Closing the box makes `open` return, so a box that
    // does not react fails one test instead of hanging the whole run.
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        stuck = true;
        if (QWidget* box = QApplication::activeModalWidget()) box->close();
    });
    // Started before `open`, since nothing after that call runs until the box has closed.
    watchdog.start(10000);
    open();
    // True only if the box came up, was handed to `use` and closed before the watchdog fired.
    return used && !stuck;
}

// The text a rich-text label shows, and the characters of it that are underlined.
struct ShownText {
    QString text;
    QString underlined;
};

// Parses the label's HTML with QTextDocument, so the tests compare what a reader sees and not the
// markup behind it. Tags and entities are resolved here; a `<b>` left in the result was escaped in
// the label.
ShownText Shown(const QLabel& label) {
    QTextDocument document;
    document.setHtml(label.text());
    // toPlainText() gives no-break spaces as plain blanks and block or line separators as line
    // breaks, so the tests do not depend on which kind of blank the label uses.
    ShownText shown{document.toPlainText(), {}};
    // A fragment is a run of characters with one format, so underlined text comes out as fragments
    // of its own. With "Я&Ж" the underlined "Ж" is apart from "Я" and is the only text collected.
    // Pieces from several places would be joined with nothing between them.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().fontUnderline()) shown.underlined += fragment.fragment().text();
    return shown;
}

}  // namespace

// Drives the boxes over an owner window that is active and has the focus in its second field.
// Since init() and cleanup() run around each test, and around each data row, a box left in a bad
// state does not carry its owner into the next one.
class ShellBoxesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QWidget> window_;
    // Both fields are owned by `window_` through Qt's parent link; the pointers are valid from
    // init() until cleanup() and must not be deleted here.
    QLineEdit* first_ = nullptr;
    QLineEdit* second_ = nullptr;

private slots:
    void init() {
        window_ = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window_.get());
        first_ = new QLineEdit(window_.get());
        second_ = new QLineEdit(window_.get());
        layout->addWidget(first_);
        layout->addWidget(second_);
        window_->show();
        window_->activateWindow();
        // Without an active owner the later checks that activation and focus come back would have
        // nothing to return to.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        // The second field, not the first, gets the focus: a box that merely put the focus on the
        // first field of the window would then fail the checks.
        second_->setFocus();
        QCOMPARE(QApplication::focusWidget(), second_);
    }
    void cleanup() { window_.reset(); }

    // Columns are the text given to the notice, the characters it shows and those underlined among
    // them. A single ampersand disappears and underlines what follows, a pair shows one ampersand,
    // and control or formatting characters appear as their code in angle brackets.
    void noticeShowsTheTextAsALabelCaptionNeverAsMarkup_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("underlined");
        QTest::newRow("ampersand underlines") << "Ошибкаa&b"
                                              << "Ошибкаab"
                                              << "b";
        QTest::newRow("two ampersands show one") << "Ошибкаa&&b"
                                                 << "Ошибкаa&b"
                                                 << "";
        // Read from the left: the first two make one visible ampersand, the third marks the "x".
        // Pairing from the right would underline the wrong character.
        QTest::newRow("three ampersands") << "&&&x"
                                          << "&x"
                                          << "x";
        // With no character after it, the ampersand is dropped and nothing is underlined.
        QTest::newRow("final ampersand") << "end&"
                                         << "end"
                                         << "";
        QTest::newRow("cyrillic underlined") << "Я&Ж"
                                             << "ЯЖ"
                                             << "Ж";
        QTest::newRow("bold tag") << "Ошибка<b>x</b>"
                                  << "Ошибка<b>x</b>"
                                  << "";
        QTest::newRow("image tag") << "<img src=\"/usr/share/pixmaps/debian-logo.png\">"
                                   << "<img src=\"/usr/share/pixmaps/debian-logo.png\">"
                                   << "";
        // The ampersand is taken as an underline mark for "a" and "mp;" follows as plain text. Had
        // the text been decoded as HTML, a lone ampersand would show.
        QTest::newRow("entity not decoded") << "Ошибка&amp;"
                                            << "Ошибкаamp;"
                                            << "a";
        QTest::newRow("blanks kept") << "Ошибка  1  2 "
                                     << "Ошибка  1  2 "
                                     << "";
        // The NUL is appended as a QChar because a plain string literal would end there. The "2"
        // after it proves that the rest of the text survives.
        QTest::newRow("NUL shown, nothing cut") << QStringLiteral("Ошибка1") + QChar(0) + u'2' << "Ошибка1<U+0000>2"
                                                << "";
        QTest::newRow("line break shown, one line") << "Ошибка1\n2\r"
                                                    << "Ошибка1<U+000A>2<U+000D>"
                                                    << "";
        // U+202E would make the digits after it run from right to left, so a number could read as
        // another one. Shown as codes, the marks have no effect on the order.
        QTest::newRow("bidi override shown, nothing reordered") << "Ошибка\u202E12,5\u202C"
                                                                << "Ошибка<U+202E>12,5<U+202C>"
                                                                << "";
        // The marked character is itself replaced by its code, and the underline falls on the
        // first character of the replacement, hence "<" and not the whole "<U+2067>".
        QTest::newRow("isolate after an ampersand") << "&\u2067x"
                                                    << "<U+2067>x"
                                                    << "<";
        // QTextDocument uses these two code points for the start and end of a frame, and
        // toPlainText() turns them into line breaks; left in the text they would break the line.
        QTest::newRow("frame marks shown, one line") << "Ошибка1\uFDD02\uFDD1"
                                                     << "Ошибка1<U+FDD0>2<U+FDD1>"
                                                     << "";
        // U+FFFC is the placeholder QTextDocument uses for an embedded object such as an image.
        QTest::newRow("object mark shown") << "Ошибка\uFFFC1"
                                           << "Ошибка<U+FFFC>1"
                                           << "";
        QTest::newRow("tab stays a blank") << "Ошибка1\t2"
                                           << "Ошибка1\t2"
                                           << "";
        QTest::newRow("emoji kept whole") << "Ошибка\U0001F600"
                                          << "Ошибка\U0001F600"
                                          << "";
        // In UTF-16 this character is two QChars, a surrogate pair. Underlining just the QChar
        // after the ampersand would cut the pair in half.
        QTest::newRow("emoji underlined whole") << "a&\U0001F400b"
                                                << "a\U0001F400b"
                                                << "\U0001F400";
    }
    void noticeShowsTheTextAsALabelCaptionNeverAsMarkup() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QFETCH(QString, underlined);
        const bool closed = WithOpenBox([&] { ui::ShowNotice(text); },
                                        [&](QWidget& box) {
                                            const auto labels = box.findChildren<QLabel*>();
                                            // One label means that the message is the only text,
                                            // with no second label for an icon or for details.
                                            QCOMPARE(labels.size(), 1);
                                            const ShownText actual = Shown(*labels.front());
                                            QCOMPARE(actual.text, shown);
                                            QCOMPARE(actual.underlined, underlined);
                                            box.close();
                                        });
        QVERIFY(closed);
    }

    void noticeHasTheTitleOneOkButtonAndNoIcon() {
        const bool closed = WithOpenBox([] { ui::ShowNotice(QStringLiteral("Ошибка12,,5")); },
                                        [](QWidget& box) {
                                            QCOMPARE(box.windowTitle(), ui::ApplicationTitle());
                                            const auto buttons = box.findChildren<QPushButton*>();
                                            QCOMPARE(buttons.size(), 1);
                                            QCOMPARE(buttons.front()->text(), QStringLiteral("OK"));
                                            // The focus has to start on the button for Space to
                                            // work without a click first.
                                            QCOMPARE(QApplication::focusWidget(), buttons.front());
                                            for (const QLabel* label : box.findChildren<QLabel*>())
                                                QVERIFY(label->pixmap().isNull());
                                            // The hint combines the minimize and maximize bits, so
                                            // either one alone fails the check.
                                            QVERIFY(!(box.windowFlags() & Qt::WindowMinMaxButtonsHint));
                                            // Equal minimum and maximum sizes mean that the user
                                            // cannot resize the box.
                                            QVERIFY(box.minimumSize() == box.maximumSize());
                                            box.close();
                                        });
        QVERIFY(closed);
    }

    void noticeClosesEveryWayAndGivesTheFocusBack_data() {
        QTest::addColumn<QString>("way");
        QTest::newRow("Enter in the box") << "enter";
        QTest::newRow("Enter on the button") << "enter on button";
        QTest::newRow("Esc") << "escape";
        QTest::newRow("Space on the button") << "space";
        QTest::newRow("click") << "click";
        QTest::newRow("close box or Alt+F4") << "close";
    }
    void noticeClosesEveryWayAndGivesTheFocusBack() {
        QFETCH(QString, way);
        const bool closed = WithOpenBox([] { ui::ShowNotice(QStringLiteral("Ошибкаx")); },
                                        [&](QWidget& box) {
                                            QPushButton* button = box.findChild<QPushButton*>();
                                            // Sent to the box and not to the button, so it tests
                                            // that the dialog passes Enter on to its default
                                            // button. The next line covers the keypad Enter on the
                                            // button itself.
                                            if (way == "enter") QTest::keyClick(&box, Qt::Key_Return);
                                            if (way == "enter on button") QTest::keyClick(button, Qt::Key_Enter);
                                            if (way == "escape") QTest::keyClick(&box, Qt::Key_Escape);
                                            if (way == "space") QTest::keyClick(button, Qt::Key_Space);
                                            if (way == "click") QTest::mouseClick(button, Qt::LeftButton);
                                            // Closes through the QWindow, as a request from the
                                            // window system would, and not through
                                            // QWidget::close().
                                            if (way == "close") box.windowHandle()->close();
                                        });
        QVERIFY(closed);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        // Activation comes back through events after the box has closed, so it is waited for; the
        // focus is compared only once the owner is active again.
        QTRY_COMPARE(QApplication::activeWindow(), window_.get());
        QCOMPARE(QApplication::focusWidget(), second_);
    }

    void noticeWrapsAtHalfTheScreenWidth() {
        const int half = window_->screen()->geometry().width() / 2;
        // Opens a notice, copies the geometry of its label, button and client area, and closes it.
        // The rectangles are values, so they can be compared after the box has gone.
        const auto measure = [](const QString& text) {
            QRect label, button, box;
            WithOpenBox([&] { ui::ShowNotice(text); },
                        [&](QWidget& dialog) {
                            label = dialog.findChild<QLabel*>()->geometry();
                            button = dialog.findChild<QPushButton*>()->geometry();
                            box = dialog.rect();
                            dialog.close();
                        });
            return std::tuple{label, button, box};
        };

        // A short text: the button and the margins set the width.
        const auto [shortLabel, shortButton, shortBox] = measure(QStringLiteral("Ошибкаx"));
        QVERIFY(shortLabel.width() < shortButton.width());
        // The label's left offset serves as the margin, counted once on either side of the button.
        QCOMPARE(shortBox.width(), shortButton.width() + 2 * shortLabel.x());
        QCOMPARE(shortButton.center().x(), shortBox.center().x());
        QVERIFY(shortButton.top() > shortLabel.bottom());

        // Words wrap within half the screen.
        const auto [wrapLabel, wrapButton, wrapBox] =
            measure(QStringLiteral("Ошибка ") + QStringLiteral("слово ").repeated(60));
        QVERIFY(wrapLabel.width() <= half);
        // The lower bound catches wrapping that comes too early. On a screen 800 pixels wide, half
        // is 400 and the label must be 301 to 400 pixels wide.
        QVERIFY(wrapLabel.width() > half * 3 / 4);
        // More than four line heights shows that the text really wrapped, and was not cut to one
        // line.
        QVERIFY(wrapLabel.height() > 4 * QFontMetrics(QApplication::font("QMessageBoxLabel")).height());
        QVERIFY(wrapButton.top() > wrapLabel.bottom());

        // A word wider than that keeps its full width on one line.
        const QString word = QStringLiteral("Ошибка") + QStringLiteral("W").repeated(60);
        const auto [wordLabel, wordButton, wordBox] = measure(word);
        QVERIFY(wordLabel.width() > half);
        QVERIFY(wordLabel.width() >= QFontMetrics(QApplication::font("QMessageBoxLabel")).horizontalAdvance(word));
        // Less than two line heights means a single line: the word was neither broken nor wrapped.
        QVERIFY(wordLabel.height() < 2 * QFontMetrics(QApplication::font("QMessageBoxLabel")).height());
        QVERIFY(wordBox.width() > wordLabel.width());
    }

    void noticeStandsAtTheScreenCentreNeverBeyondItsEdges() {
        const QRect screen = window_->screen()->geometry();
        QRect box;
        WithOpenBox([] { ui::ShowNotice(QStringLiteral("Ошибкаx")); },
                    [&](QWidget& dialog) {
                        box = dialog.frameGeometry();
                        dialog.close();
                    });
        // QRect's centre is a whole pixel, and halving an odd difference between screen and box
        // rounds, so one pixel of play is allowed.
        QVERIFY(qAbs(box.center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(box.center().y() - screen.center().y()) <= 1);
    }

    void noticeLargerThanTheScreenScrollsAndItsButtonTakesAClick_data() {
        QTest::addColumn<QString>("text");
        // There is no place to wrap in this row, so the text overflows sideways; the next row
        // wraps and overflows downward.
        QTest::newRow("one word wider than the screen") << QStringLiteral("W").repeated(400);
        QTest::newRow("words taller than the screen") << QStringLiteral("Ошибка ").repeated(5000);
        // Six letters and 32767 digits, 32773 characters with no blank between them.
        QTest::newRow("the longest field text") << QStringLiteral("Ошибка") + QString(32767, u'9');
    }

    // The box with its frame stays on the screen; the text is seen through a scroll area.
    void noticeLargerThanTheScreenScrollsAndItsButtonTakesAClick() {
        QFETCH(QString, text);
        // The available area leaves out space reserved by panels, a stricter limit than the full
        // screen geometry used for centring.
        const QRect screen = window_->screen()->availableGeometry();
        QRect box, button;
        QSize textSize, viewSize;
        const bool closed = WithOpenBox([&] { ui::ShowNotice(text); },
                                        [&](QWidget& dialog) {
                                            box = dialog.frameGeometry();
                                            auto* ok = dialog.findChild<QPushButton*>();
                                            // A widget's own geometry is relative to its parent;
                                            // the button is mapped to global coordinates so that
                                            // it can be compared with the screen.
                                            button = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
                                            auto* area = dialog.findChild<QScrollArea*>();
                                            QVERIFY(area != nullptr);
                                            textSize = dialog.findChild<QLabel*>()->size();
                                            viewSize = area->viewport()->size();
                                            // This click is also what closes the box, so `closed`
                                            // below proves that the button took it. All sizes must
                                            // be read before it.
                                            QTest::mouseClick(ok, Qt::LeftButton);
                                        });
        QVERIFY(closed);
        QVERIFY2(screen.contains(box), qPrintable(QStringLiteral("box %1,%2 %3x%4 on a %5x%6 screen")
                                                      .arg(box.x())
                                                      .arg(box.y())
                                                      .arg(box.width())
                                                      .arg(box.height())
                                                      .arg(screen.width())
                                                      .arg(screen.height())));
        // The click is aimed at the button wherever it stands, so that it is within the user's
        // reach needs this check of its own.
        QVERIFY(screen.contains(button));
        // One direction is enough: it proves that the text really is larger than its view and that
        // the case needs scrolling.
        QVERIFY(textSize.width() > viewSize.width() || textSize.height() > viewSize.height());
    }

    void faultReportShowsTheMessageWithItsStopAsPlainText_data() {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("division by zero") << "Floating point division by zero"
                                          << "Floating point division by zero.";
        QTest::newRow("markup") << "<b>x</b><img src=\"/x.png\">"
                                << "<b>x</b><img src=\"/x.png\">.";
        // A message ending in ")" gets no stop, while the other two rows do. The ampersand stays
        // visible here, unlike in a notice.
        QTest::newRow("ampersand") << "a&b)"
                                   << "a&b)";
    }
    void faultReportShowsTheMessageWithItsStopAsPlainText() {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        const bool closed = WithOpenBox([&] { ui::ShowFaultReport(std::runtime_error(message.toStdString())); },
                                        [&](QWidget& widget) {
                                            auto* box = qobject_cast<QMessageBox*>(&widget);
                                            QVERIFY(box != nullptr);
                                            QCOMPARE(box->windowTitle(), ui::ApplicationTitle());
                                            QCOMPARE(box->icon(), QMessageBox::Critical);
                                            QCOMPARE(box->text(), shown);
                                            // text() returns the string as it was set, so the
                                            // comparison above would pass for rendered markup too.
                                            // The plain format is what keeps the tags literal;
                                            // QMessageBox by default guesses the format from the
                                            // text.
                                            QCOMPARE(box->textFormat(), Qt::PlainText);
                                            QCOMPARE(box->standardButtons(), QMessageBox::Ok);
                                            QTest::keyClick(box, Qt::Key_Return);
                                        });
        QVERIFY(closed);
        QTRY_COMPARE(QApplication::activeWindow(), window_.get());
        QCOMPARE(QApplication::focusWidget(), second_);
    }

    void faultReportStandsAtTheScreenCentre() {
        const QRect screen = window_->screen()->geometry();
        // Puts the owner in the corner, so a box centred on its owner instead of on the screen
        // would fail.
        window_->move(screen.topLeft());
        QRect box;
        WithOpenBox([] { ui::ShowFaultReport(calc::EOverflow()); },
                    [&](QWidget& widget) {
                        box = widget.frameGeometry();
                        widget.close();
                    });
        QVERIFY(qAbs(box.center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(box.center().y() - screen.center().y()) <= 1);
    }

    void startupFailureBoxIsTheApplicationError() {
        // QTEST_MAIN has already created the application for this process, so an empty command
        // line is passed: no arguments and a null argv.
        int argc = 0;
        const bool closed = WithOpenBox(
            [&] {
                ui::ShowStartupFailure(
                    {QStringLiteral("EZeroDivide"), QStringLiteral("Floating point division by zero")}, argc, nullptr);
            },
            [](QWidget& widget) {
                auto* box = qobject_cast<QMessageBox*>(&widget);
                QVERIFY(box != nullptr);
                QCOMPARE(box->windowTitle(), QStringLiteral("Application Error"));
                QCOMPARE(box->icon(), QMessageBox::Critical);
                // The module name expected here is that of this test program, so renaming the
                // executable means changing this text. The message gets its closing stop as in the
                // fault report.
                QCOMPARE(box->text(),
                         QStringLiteral("Exception EZeroDivide in module shell_boxes_test at 0000000000000000.\n"
                                        "Floating point division by zero."));
                QCOMPARE(box->textFormat(), Qt::PlainText);
                QCOMPARE(box->standardButtons(), QMessageBox::Ok);
                // With OK as the only button, QMessageBox takes it as the escape button too, so
                // Esc closes the box.
                QTest::keyClick(box, Qt::Key_Escape);
            });
        QVERIFY(closed);
    }
};

// Creates the QApplication and runs the private slots, pairing a test with the slot of the same
// name ending in `_data`. The .moc file must be included after the class, because a Q_OBJECT class
// declared in a .cpp file has its meta-object code there.
QTEST_MAIN(ShellBoxesTest)
#include "shell_boxes_test.moc"

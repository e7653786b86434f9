// The keyboard in TForm1: the focus at start, the Tab cycle of each page, Ctrl+Tab through the
// pages, where the focus goes when the page changes, and the keys that must do nothing.
#include <QTabBar>
#include <QTest>

#include "calc/decimal_mark.h"
#include "ui/controls/input_field.h"
#include "main_window_fixture.h"
#include "ui/controls/page_control.h"
#include "ui/controls/push_button.h"
#include "ui/controls/result_field.h"
#include "ui/controls/static_label.h"

// Sends keys to the window as the window system would and checks by name which control has the
// focus afterwards. Every test starts on a new window with all pages built, the first page shown
// and the focus on the tab row; many count their Tab presses from there. Two rules run through the
// tests: the tab row keeps the focus when the page changes, while a focus inside a page moves to
// the first stop of the new one. Control and FocusName translate between names and widgets in
// opposite directions.
class MainWindowKeyboardTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ui::TForm1> window_;

    // A control by its component name; "tab row" is the page control's row of tabs.
    QWidget* Control(const QString& name) const {
        // The tab bar has no object name, so findChild could not find it under this one.
        if (name == kTabRow) return window_->PageControl2->tabBar();
        return window_->findChild<QWidget*>(name);
    }

private slots:
    void initTestCase() {
        ui::UseClassicStyle();
        calc::LoadDecimalMark(",");
    }

    void init() {
        window_ = ShowActiveWindow();
        QVERIFY(window_);
        ShowEveryPage(*window_);
    }

    void cleanup() { window_.reset(); }

    void focusStartsOnTheTabRow() {
        QCOMPARE(FocusName(*window_), kTabRow);
        Press(*window_, Qt::Key_Tab);
        QCOMPARE(FocusName(*window_), QStringLiteral("Edit1"));
        Press(*window_, Qt::Key_Tab);
        QCOMPARE(FocusName(*window_), QStringLiteral("Edit2"));
    }

    void tabCyclesThroughTheStopsOfThePageShown_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("cycle");
        // The number is the tab's position, not the digit in the page's name: 0 to 3 are
        // TabSheet1, TabSheet4, TabSheet2 and TabSheet3.
        QTest::newRow("Vas по доб. массе") << 0 << QStringList{"Edit1", "Edit2", "Edit3", "Edit4", "BitBtn1"};
        QTest::newRow("Vas по известному объему") << 1 << QStringList{"Edit10", "Edit11", "Edit12", "BitBtn4"};
        QTest::newRow("Q, with Rx ? first")
            << 2 << QStringList{"BitBtn2", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "BitBtn3"};
        QTest::newRow("О программе") << 3 << QStringList{};
    }

    void tabCyclesThroughTheStopsOfThePageShown() {
        QFETCH(int, page);
        QFETCH(QStringList, cycle);
        window_->PageControl2->setCurrentIndex(page);
        // init left the focus on the tab row, and changing the page from code must not take it
        // away; both walks start from here.
        QCOMPARE(FocusName(*window_), kTabRow);
        const QStringList forward = cycle + QStringList{kTabRow};
        for (const QString& expected : forward) {
            Press(*window_, Qt::Key_Tab);
            QCOMPARE(FocusName(*window_), expected);
        }
        // Reversing the list with the tab row in front puts the tab row last. For page 1 that
        // gives BitBtn4, Edit12, Edit11, Edit10, tab row, which is the way Shift+Tab goes when it
        // starts on the tab row.
        QStringList backward = QStringList{kTabRow} + cycle;
        std::reverse(backward.begin(), backward.end());
        for (const QString& expected : backward) {
            // Shift+Tab reaches Qt as the key Backtab with Shift held, so it is sent in that form.
            Press(*window_, Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(FocusName(*window_), expected);
        }
    }

    void ctrlTabWrapsThroughThePagesFromAnywhere_data() {
        QTest::addColumn<QString>("start");
        QTest::newRow("tab row") << kTabRow;
        QTest::newRow("input field") << QStringLiteral("Edit3");
        QTest::newRow("button") << QStringLiteral("BitBtn1");
    }

    void ctrlTabWrapsThroughThePagesFromAnywhere() {
        QFETCH(QString, start);
        Control(start)->setFocus(Qt::TabFocusReason);
        // Four steps for four pages: the last one wraps from TabSheet3 to TabSheet1, which leaves
        // the first page shown for the walk back.
        for (const char* page : {"TabSheet4", "TabSheet2", "TabSheet3", "TabSheet1"}) {
            NextPage(*window_);
            QCOMPARE(PageName(*window_), QString::fromLatin1(page));
        }
        // The first round moved a focus inside a page to that page's first stop, Edit3 becoming
        // Edit1 for example, so the start is set again.
        Control(start)->setFocus(Qt::TabFocusReason);
        for (const char* page : {"TabSheet3", "TabSheet2", "TabSheet4", "TabSheet1"}) {
            PreviousPage(*window_);
            QCOMPARE(PageName(*window_), QString::fromLatin1(page));
        }
    }

    void pageChangeTakesTheFocusToTheFirstStopOfTheNewPage_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("start");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QString>("focus");
        QTest::newRow("input field to input field") << 0 << "Edit3" << true << "Edit10";
        QTest::newRow("button to Rx ?") << 1 << "BitBtn4" << true << "BitBtn2";
        // The About page has no stop inside it, so the page widget itself takes the focus; the
        // next row leaves from there.
        QTest::newRow("onto the About page itself") << 2 << "Edit9" << true << "TabSheet3";
        QTest::newRow("from the About page itself") << 3 << "TabSheet3" << true << "Edit1";
        QTest::newRow("backwards from page 1 to 4") << 0 << "Edit1" << false << "TabSheet3";
        QTest::newRow("backwards from Q to page 2") << 2 << "Edit7" << false << "Edit10";
        // The exception to the rule: on the tab row the focus stays put in both directions, so the
        // user can keep paging from it.
        QTest::newRow("tab row keeps it") << 0 << kTabRow << true << kTabRow;
        QTest::newRow("tab row keeps it backwards") << 2 << kTabRow << false << kTabRow;
    }

    void pageChangeTakesTheFocusToTheFirstStopOfTheNewPage() {
        QFETCH(int, page);
        QFETCH(QString, start);
        QFETCH(bool, forward);
        QFETCH(QString, focus);
        // The page has to be shown before its control is given the focus, since a widget on a
        // hidden page cannot hold it. The comparison two lines on confirms the start.
        window_->PageControl2->setCurrentIndex(page);
        Control(start)->setFocus(Qt::TabFocusReason);
        QCOMPARE(FocusName(*window_), start);
        forward ? NextPage(*window_) : PreviousPage(*window_);
        QCOMPARE(FocusName(*window_), focus);
    }

    void comingBackToAPageStartsAtItsFirstStop() {
        // The field needs a text so that the selection at the end can be seen.
        window_->Edit10->setText(QStringLiteral("32"));
        window_->PageControl2->setCurrentIndex(1);
        // Leaves the page from its third stop. Coming back must land on Edit10, which shows that
        // the page does not remember where the focus was.
        window_->Edit12->setFocus(Qt::TabFocusReason);
        NextPage(*window_);
        PreviousPage(*window_);
        QCOMPARE(FocusName(*window_), QStringLiteral("Edit10"));
        QCOMPARE(window_->Edit10->selectedText(), QStringLiteral("32"));
    }

    void clickOnATabShowsItsPageWithTheFocusOnTheTabRow() {
        window_->Edit2->setFocus(Qt::TabFocusReason);
        QTabBar* tabs = window_->PageControl2->tabBar();
        // Index 2 is the third tab, TabSheet2. Unlike Ctrl+Tab from a field, a click on a tab
        // takes the focus out of Edit2 and onto the tab row.
        QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(2).center());
        QCOMPARE(PageName(*window_), QStringLiteral("TabSheet2"));
        QCOMPARE(FocusName(*window_), kTabRow);
        Press(*window_, Qt::Key_Tab);
        QCOMPARE(FocusName(*window_), QStringLiteral("BitBtn2"));
    }

    void aboutPageLeavesTabOnTheTabRow() {
        window_->PageControl2->setCurrentIndex(3);
        Press(*window_, Qt::Key_Tab);
        QCOMPARE(FocusName(*window_), kTabRow);
        Press(*window_, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(FocusName(*window_), kTabRow);
        // Puts the focus on the page widget, where Ctrl+Tab can leave it. Tab must lead out of
        // there to the tab row as well.
        window_->TabSheet3->setFocus(Qt::OtherFocusReason);
        Press(*window_, Qt::Key_Tab);
        QCOMPARE(FocusName(*window_), kTabRow);
    }

    void keyboardFocusSelectsTheWholeTextAndAClickDoesNot() {
        window_->Edit1->setText(QStringLiteral("12,5"));
        Press(*window_, Qt::Key_Tab);
        QCOMPARE(FocusName(*window_), QStringLiteral("Edit1"));
        QCOMPARE(window_->Edit1->selectedText(), QStringLiteral("12,5"));
        // Going away and back with the keyboard selects the text anew, so the selection is not
        // only a matter of the first visit.
        Press(*window_, Qt::Key_Tab);
        Press(*window_, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(window_->Edit1->selectedText(), QStringLiteral("12,5"));

        // Moves the focus off Edit1 first, so that the click is what brings it back there.
        window_->Edit2->setFocus(Qt::TabFocusReason);
        // Four pixels from the left edge lies before the first character's middle, so the cursor
        // goes to position 0.
        QTest::mouseClick(window_->Edit1, Qt::LeftButton, Qt::NoModifier, QPoint(4, window_->Edit1->height() / 2));
        QCOMPARE(FocusName(*window_), QStringLiteral("Edit1"));
        QVERIFY(!window_->Edit1->hasSelectedText());
        QCOMPARE(window_->Edit1->cursorPosition(), 0);
    }

    void typingReplacesTheSelectedText() {
        window_->Edit1->setText(QStringLiteral("12,5"));
        // Arriving by Tab selects the text. Without that selection the typed digits would be added
        // to 12,5 instead of replacing it.
        Press(*window_, Qt::Key_Tab);
        QTest::keyClicks(window_->Edit1, QStringLiteral("100"));
        QCOMPARE(window_->Edit1->text(), QStringLiteral("100"));
    }

    void textsStayWhenThePagesChange() {
        window_->Edit1->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(window_->Edit1, QStringLiteral("100"));
        // One full round, so the first page is hidden and shown again before its text is read.
        for (int i = 0; i < 4; ++i) NextPage(*window_);
        QCOMPARE(PageName(*window_), QStringLiteral("TabSheet1"));
        QCOMPARE(window_->Edit1->text(), QStringLiteral("100"));
    }

    void enterAndEscapeInAnInputFieldDoNothing() {
        const QStringList texts{"100", "50", "10", "40"};
        const QList<ui::InputField*> fields{window_->Edit1, window_->Edit2, window_->Edit3, window_->Edit4};
        // All four inputs are valid, so if one of the keys did trigger BitBtn1, Panel1 would get a
        // result. With empty fields the calculation would end silently and the test would prove
        // nothing.
        for (int i = 0; i < fields.size(); ++i) fields[i]->setText(texts[i]);
        Press(*window_, Qt::Key_Tab);
        Press(*window_, Qt::Key_Tab);
        QCOMPARE(FocusName(*window_), QStringLiteral("Edit2"));
        // Return is the main key and Enter the one on the keypad; Qt reports them as different
        // keys.
        for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) Press(*window_, key);
        QCOMPARE(FocusName(*window_), QStringLiteral("Edit2"));
        QCOMPARE(window_->Edit2->text(), QStringLiteral("50"));
        QVERIFY(window_->Panel1->Caption().isEmpty());
        // Escape must not close the window, as it would a dialog.
        QVERIFY(window_->isVisible());
    }

    void enterOrSpaceOnTheFocusedButtonCalculates_data() {
        QTest::addColumn<Qt::Key>("key");
        QTest::newRow("Return") << Qt::Key_Return;
        QTest::newRow("Enter") << Qt::Key_Enter;
        QTest::newRow("Space") << Qt::Key_Space;
    }

    void enterOrSpaceOnTheFocusedButtonCalculates() {
        QFETCH(Qt::Key, key);
        window_->PageControl2->setCurrentIndex(1);
        window_->Edit10->setText(QStringLiteral("32"));
        window_->Edit11->setText(QStringLiteral("50"));
        window_->Edit12->setText(QStringLiteral("20"));
        // From the tab row the four presses pass Edit10, Edit11 and Edit12 and stop on the button.
        for (int i = 0; i < 4; ++i) Press(*window_, Qt::Key_Tab);
        QCOMPARE(FocusName(*window_), QStringLiteral("BitBtn4"));
        Press(*window_, key);
        QCOMPARE(window_->Panel10->Caption(), QStringLiteral("28,828125"));
        // The focus stays on the button after the calculation, so the key can be pressed again.
        QCOMPARE(FocusName(*window_), QStringLiteral("BitBtn4"));
    }

    void clickOnAResultFieldOrALabelLeavesTheFocus() {
        window_->Edit1->setFocus(Qt::TabFocusReason);
        QTest::mouseClick(window_->Panel1, Qt::LeftButton);
        QCOMPARE(FocusName(*window_), QStringLiteral("Edit1"));
        QTest::mouseClick(window_->Label10, Qt::LeftButton);
        QCOMPARE(FocusName(*window_), QStringLiteral("Edit1"));
        // The clicks above try one result field; this covers those of every page, since init has
        // built them all.
        for (const ui::ResultField* field : window_->findChildren<ui::ResultField*>()) {
            QCOMPARE(field->focusPolicy(), Qt::NoFocus);
        }
    }
};

QTEST_MAIN(MainWindowKeyboardTest)
#include "main_window_keyboard_test.moc"

// TForm1 as the program builds it: the window shows before its content, the page control and the
// first page come right after, every other page the first time it is shown; once shown, each page
// is the same as in a window built whole, and its keyboard order and buttons work the same.
#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

#include "calc/decimal_mark.h"
#include "ui/controls/input_field.h"
#include "main_window_fixture.h"
#include "ui/controls/page_control.h"
#include "ui/controls/push_button.h"
#include "ui/controls/result_field.h"

namespace {
// Everything that makes a control what it is, one line per control of the page, in a fixed order.
QStringList Describe(const QWidget& page) {
    QStringList lines;
    // findChildren goes down through all levels, so nested widgets are listed too. The page itself
    // is not among them, and its own geometry and font have to be compared separately.
    for (const QWidget* control : page.findChildren<QWidget*>()) {
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(control)) text = label->text();
        if (const auto* button = qobject_cast<const QAbstractButton*>(control)) text = button->text();
        if (const auto* edit = qobject_cast<const QLineEdit*>(control)) {
            // The length limit is part of the line because two fields with equal texts could still
            // accept different input.
            text = edit->text() + QStringLiteral(" max %1").arg(edit->maxLength());
        }
        const QRect r = control->geometry();
        // The last arg() call fills %10, %11 and %12 together, so a percent sign in a control's
        // name or text is not taken for another marker. isVisible() is true only when the parents
        // are visible as well, so a page has to be the current one when it is described.
        lines << QStringLiteral("%1 %2 in %3 at %4,%5 %6x%7 font %8 focus %9 name '%10' %11 text '%12'")
                     .arg(QString::fromLatin1(control->metaObject()->className()), control->objectName(),
                          control->parentWidget()->objectName())
                     .arg(r.x())
                     .arg(r.y())
                     .arg(r.width())
                     .arg(r.height())
                     .arg(control->font().toString())
                     .arg(int(control->focusPolicy()))
                     .arg(control->accessibleName(), control->isVisible() ? "shown" : "hidden", text);
    }
    // findChildren follows the order of the children in their parents; sorting leaves that order
    // out of the comparison.
    lines.sort();
    return lines;
}

}  // namespace

// Compares a window that builds its pages on demand with one built whole, then drives the
// late-built pages by keyboard and mouse. Each test gets a new window from init, because a page
// stays built once it has been shown and would no longer test the first show. ShowPage walks there
// with Ctrl+Tab, as a user would, so the pages on the way are built too. Describe turns a page
// into sorted lines of text, which makes two pages comparable with one QCOMPARE.
class MainWindowBuiltWhenShownTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ui::TForm1> window_;

    // Ctrl+Tab until the page with this name is shown.
    void ShowPage(const QString& name) {
        // Four steps are a full round of the four pages, so an unknown name ends the loop and
        // fails at the comparison instead of cycling for good.
        for (int i = 0; i < 4 && PageName(*window_) != name; ++i) NextPage(*window_);
        QCOMPARE(PageName(*window_), name);
    }

private slots:
    void initTestCase() {
        ui::UseClassicStyle();
        calc::LoadDecimalMark(",");
    }

    void init() {
        window_ = ShowActiveWindow(ui::TForm1::Content::BuiltWhenShown);
        QVERIFY(window_);
    }

    void cleanup() { window_.reset(); }

    // Building a page lends the window's font to the application for a moment; the application's
    // font and the fonts the platform gives classes of widget are what they were before.
    void buildingThePagesKeepsTheApplicationFonts() {
        const QFont before = QApplication::font();
        QFont menuFont = before;
        menuFont.setPixelSize(23);
        // Sets a font for one widget class as a marker. QApplication::setFont without a class name
        // drops such class fonts, so code that swapped the application font that way and then put
        // it back would lose these 23 pixels.
        QApplication::setFont(menuFont, "QMenu");
        ShowEveryPage(*window_);
        // Both values are read before the restore and compared after it. A failing QCOMPARE
        // returns from the test at once, and would otherwise leave the changed fonts to the tests
        // that follow.
        const int menuPixels = QApplication::font("QMenu").pixelSize();
        const QFont after = QApplication::font();
        QApplication::setFont(before);  // drops the class font again
        QCOMPARE(menuPixels, 23);
        QCOMPARE(after, before);
    }

    void theWindowComesBeforeItsContentAndEachPageBeforeItsFirstShow() {
        // Never shown, so it must have no child widgets at all, while its size is already final.
        ui::TForm1 unshown(ui::TForm1::Content::BuiltWhenShown);
        QCOMPARE(unshown.findChildren<QWidget*>(), QList<QWidget*>{});
        QCOMPARE(unshown.size(), QSize(408, 453));

        QCOMPARE(window_->PageControl2->currentWidget(), window_->TabSheet1);
        QCOMPARE(window_->TabSheet1->findChildren<QWidget*>().size(), 20);
        // The other pages exist as widgets from the start, since the tabs need them; it is their
        // content that is still missing.
        for (const QWidget* page : {window_->TabSheet4, window_->TabSheet2, window_->TabSheet3}) {
            QCOMPARE(page->findChildren<QWidget*>(), QList<QWidget*>{});
        }
        QCOMPARE(FocusName(*window_), kTabRow);
    }

    void eachPageOnceShownIsThePageOfTheWholeWindow_data() {
        QTest::addColumn<QString>("page");
        for (const char* page : {"TabSheet1", "TabSheet4", "TabSheet2", "TabSheet3"}) QTest::newRow(page) << page;
    }

    void eachPageOnceShownIsThePageOfTheWholeWindow() {
        QFETCH(QString, page);
        // The window built whole is the reference each page built when shown must equal.
        const auto whole = ShowActiveWindow(ui::TForm1::Content::BuiltNow);
        QVERIFY(whole);
        // Describe records visibility, so the reference window has to show the same page before it
        // is described.
        whole->PageControl2->setCurrentWidget(whole->findChild<QWidget*>(page));
        // Reaching TabSheet3 passes TabSheet4 and TabSheet2 and builds them on the way; for
        // TabSheet1 no key is pressed.
        ShowPage(page);
        const QWidget* built = window_->findChild<QWidget*>(page);
        const QWidget* designed = whole->findChild<QWidget*>(page);
        QCOMPARE(Describe(*built), Describe(*designed));
        // Covers the page widget itself, which Describe leaves out.
        QCOMPARE(built->geometry(), designed->geometry());
        QCOMPARE(built->font(), designed->font());
        QCOMPARE(window_->PageControl2->tabBar()->geometry(), whole->PageControl2->tabBar()->geometry());
    }

    void tabCyclesThroughAPageBuiltWhenFirstShown_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("cycle");
        QTest::newRow("Vas по известному объему")
            << "TabSheet4" << QStringList{"Edit10", "Edit11", "Edit12", "BitBtn4"};
        QTest::newRow("Q, with Rx ? first")
            << "TabSheet2" << QStringList{"BitBtn2", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9", "BitBtn3"};
        // This page has no stops of its own, so the expected cycle is the tab row alone and one
        // Tab leads back to it.
        QTest::newRow("О программе") << "TabSheet3" << QStringList{};
    }

    void tabCyclesThroughAPageBuiltWhenFirstShown() {
        QFETCH(QString, page);
        QFETCH(QStringList, cycle);
        ShowPage(page);
        // The focus was on the tab row when the pages changed and stays there, which gives the
        // cycle a known start.
        QCOMPARE(FocusName(*window_), kTabRow);
        for (const QString& expected : cycle + QStringList{kTabRow}) {
            Press(*window_, Qt::Key_Tab);
            QCOMPARE(FocusName(*window_), expected);
        }
    }

    void focusInAFieldMovesToTheFirstStopOfAPageShownTheFirstTime_data() {
        QTest::addColumn<bool>("forwards");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<QStringList>("focus");
        // One window walks through all three unbuilt pages per row, so every step lands on a page
        // shown for the first time. Backwards starts by wrapping from the first page to the last.
        QTest::newRow("forwards") << true << QStringList{"TabSheet4", "TabSheet2", "TabSheet3"}
                                  << QStringList{"Edit10", "BitBtn2", "TabSheet3"};
        QTest::newRow("backwards") << false << QStringList{"TabSheet3", "TabSheet2", "TabSheet4"}
                                   << QStringList{"TabSheet3", "BitBtn2", "Edit10"};
    }

    void focusInAFieldMovesToTheFirstStopOfAPageShownTheFirstTime() {
        QFETCH(bool, forwards);
        QFETCH(QStringList, pages);
        QFETCH(QStringList, focus);
        // The focus must start in a field: on the tab row it would stay on the tab row through
        // each change of page.
        window_->Edit3->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < pages.size(); ++i) {
            forwards ? NextPage(*window_) : PreviousPage(*window_);
            QCOMPARE(PageName(*window_), pages[i]);
            QCOMPARE(FocusName(*window_), focus[i]);
        }
    }

    void buttonOfAPageBuiltWhenFirstShownRunsItsCalculation_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("caption");
        // 50 / 32 = 1.5625, squared 2.44140625; less 1 and times 20 that is 28.828125.
        QTest::newRow("Vas by box volume")
            << "TabSheet4" << QStringList{"Edit10", "Edit11", "Edit12"} << QStringList{"32", "50", "20"} << "BitBtn4"
            << "Panel10"
            << "28,828125";
        // The square root of 40 * 6 = 240 is 15.4919333848297.
        QTest::newRow("Rx") << "TabSheet2" << QStringList{"Edit5", "Edit6"} << QStringList{"40", "6"} << "BitBtn2"
                            << "Panel6"
                            << "15,4919333848297";
    }

    void buttonOfAPageBuiltWhenFirstShownRunsItsCalculation() {
        QFETCH(QString, page);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, texts);
        QFETCH(QString, button);
        QFETCH(QString, result);
        QFETCH(QString, caption);
        ShowPage(page);
        // Each field belongs to a new window, so the typed text is all it holds and no clearing is
        // needed.
        for (int i = 0; i < fields.size(); ++i)
            QTest::keyClicks(window_->findChild<ui::InputField*>(fields[i]), texts[i]);
        QTest::mouseClick(window_->findChild<ui::PushButton*>(button), Qt::LeftButton);
        QCOMPARE(window_->findChild<ui::ResultField*>(result)->Caption(), caption);
    }
};

QTEST_MAIN(MainWindowBuiltWhenShownTest)
#include "main_window_built_when_shown_test.moc"

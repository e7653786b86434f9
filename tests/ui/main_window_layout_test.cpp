// TForm1's designed layout at 96 dpi: the window, the page control and its pages, every control's
// rectangle, captions, fonts and the empty start, and the single scaling step on denser screens.
#include <QFontInfo>
#include <QStyle>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include "ui/about/about_text.h"
#include "ui/controls/input_field.h"
#include "ui/about/jpeg_picture.h"
#include "main_window_fixture.h"
#include "ui/controls/page_control.h"
#include "ui/controls/push_button.h"
#include "ui/controls/result_field.h"
#include "ui/controls/static_label.h"

// Reads a finished TForm1 back through its public controls and compares it with the designed
// numbers. One window, built in initTestCase, serves the checks at design density. The _data slots
// take control pointers from it, which works because Qt Test runs initTestCase before them. The
// slot that turns the pages of that window goes back to TabSheet1 at its end. Density is given to
// the constructor, so the scaling checks build windows of their own and leave the shared one
// alone.
class MainWindowLayoutTest : public QObject {
    Q_OBJECT

private:
    // Owned here and kept for the whole run. Table rows hold bare pointers to its controls, so it
    // must not be rebuilt between a _data slot and the test that reads the rows. QTEST_MAIN
    // destroys the test object before the application, as widgets require.
    std::unique_ptr<ui::TForm1> window_;

private slots:
    // A QVERIFY that fails here makes Qt Test skip the other slots, so they use window_ without
    // testing it. The style is chosen before the window is built, and the pages are visited at
    // once because a tab widget gives a page its size only when that page becomes current.
    void initTestCase() {
        ui::UseClassicStyle();
        window_ = ShowActiveWindow();
        QVERIFY(window_);
        ShowEveryPage(*window_);
    }

    // Equal minimum and maximum sizes keep the user from resizing the window. size() leaves out
    // the title bar and frame, while pos() of a top-level window is the corner of its frame.
    void windowHasItsCaptionFixedSizeAndPlace() {
        QCOMPARE(window_->windowTitle(), QStringLiteral("Parvek_04"));
        QCOMPARE(window_->size(), QSize(408, 453));
        QCOMPARE(window_->minimumSize(), QSize(408, 453));
        QCOMPARE(window_->maximumSize(), QSize(408, 453));
        QCOMPARE(window_->pos(), QPoint(353, 193));
        // With the size fixed there is nothing to maximize to, so that button must be missing
        // while the other two stay.
        const Qt::WindowFlags flags = window_->windowFlags();
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    }

    void pageControlIsTheOnlyChildWithPagesInTabOrder() {
        QCOMPARE(window_->PageControl2->parentWidget(), window_.get());
        QCOMPARE(window_->PageControl2->geometry(), QRect(8, 8, 393, 441));
        // Comparing the whole list, not searching it, makes a second direct child widget a
        // failure.
        QCOMPARE(window_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly), QList<QWidget*>{window_->PageControl2});
        // The order on screen is 1, 4, 2, 3, not that of the names. The spaces around Q belong to
        // the caption and are compared too.
        const QList<std::pair<QWidget*, QString>> pages = {
            {window_->TabSheet1, QStringLiteral("Vas по доб. массе")},
            {window_->TabSheet4, QStringLiteral("Vas по известному объему")},
            {window_->TabSheet2, QStringLiteral("      Q      ")},
            {window_->TabSheet3, QStringLiteral("О программе")},
        };
        // A wrong count returns here, before the loop can ask for a page by an index that is not
        // there.
        QCOMPARE(window_->PageControl2->count(), pages.size());
        for (int i = 0; i < pages.size(); ++i) {
            QCOMPARE(window_->PageControl2->widget(i), pages[i].first);
            QCOMPARE(window_->PageControl2->tabText(i), pages[i].second);
        }
        // initTestCase has visited the pages by now, so this also needs ShowEveryPage to end on
        // the first one.
        QCOMPARE(window_->PageControl2->currentWidget(), window_->TabSheet1);
    }

    void fourTabsFitInOneRowWithoutArrows() {
        QTabBar* tabs = window_->PageControl2->tabBar();
        // Index 3 is the last tab. QRect::right() is left + width - 1, the last pixel inside, so a
        // value strictly below the width means the tab does not stick out.
        QVERIFY(tabs->tabRect(3).right() < window_->PageControl2->width());
        // QTabBar keeps its scroll arrows as QToolButton children even while the tabs fit, so
        // their visibility is tested and not their presence.
        for (const QToolButton* arrow : tabs->findChildren<QToolButton*>()) QVERIFY(!arrow->isVisible());
        // Each caption is drawn whole: its tab holds its text and the room the style leaves beside it.
        const int room = tabs->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            QVERIFY(tabs->tabRect(i).width() >= tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)) + room);
        }
        // In another mode the bar may shorten a caption with dots when room runs out.
        QCOMPARE(tabs->elideMode(), Qt::ElideNone);
    }

    // Each row is one window font size and every density that gives it: the density is a function
    // of that size alone, so the rows cover every density from 96 to 288 dpi.
    void fourTabsFitAtEveryDensity_data() {
        // The column is a double, so the rows must stream a double as well: Qt Test aborts on a
        // value whose type differs from its column's.
        QTest::addColumn<double>("dpi");
        int first = 96;
        // Joins neighbouring densities of equal font size into one row. first is the lowest
        // density of the open group; a row is written when dpi brings a new size, and then covers
        // first to dpi - 1. With 11 pixels at 96 dpi and 13 at 120, those two fall into different
        // rows. 289 lies past the range on purpose: it skips the size comparison and so closes the
        // last group at 288.
        for (int dpi = 97; dpi <= 289; ++dpi) {
            const int pixels = ui::WindowDensity::ForDpi(first).WindowFontPixels();
            if (dpi <= 288 && ui::WindowDensity::ForDpi(dpi).WindowFontPixels() == pixels) continue;
            QTest::addRow("%d-%d dpi, %d px", first, dpi - 1, pixels) << double(first);
            first = dpi;
        }
    }

    // Builds a window for the lowest density of the row's group. It has to be shown first:
    // isVisible() is false for a child of a hidden window, so the arrow check would pass without
    // testing anything.
    void fourTabsFitAtEveryDensity() {
        QFETCH(double, dpi);
        ui::TForm1 window(ui::WindowDensity::ForDpi(dpi));
        window.show();
        QTabBar* tabs = window.PageControl2->tabBar();
        QVERIFY2(tabs->tabRect(3).right() < window.PageControl2->width(),
                 qPrintable(QStringLiteral("the tabs reach %1, the row ends at %2")
                                .arg(tabs->tabRect(3).right() + 1)
                                .arg(window.PageControl2->width())));
        // The tab bar may be narrower than the page control, so the last tab has to end inside
        // both.
        QVERIFY(tabs->tabRect(3).right() < tabs->width());
        for (const QToolButton* arrow : tabs->findChildren<QToolButton*>()) QVERIFY(!arrow->isVisible());
        // Every caption whole, with at least half its font's character height of room.
        const int pixels = QFontInfo(tabs->font()).pixelSize();
        // pixels / 2 is a whole-number division: an 11-pixel font asks for 5 pixels beyond the
        // caption, a 13-pixel one for 6.
        for (int i = 0; i < tabs->count(); ++i) {
            QVERIFY(tabs->tabRect(i).width() >= tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)) + pixels / 2);
        }
    }

    void everyPageHoldsItsControls() {
        // The designed pages reach 361 pixels across (Panel10, BitBtn4, the About page) and 409 down (BitBtn1).
        for (QWidget* page : {window_->TabSheet1, window_->TabSheet4, window_->TabSheet2, window_->TabSheet3}) {
            // A page takes its size from the tab widget when it becomes current, so each is
            // brought up before it is measured.
            window_->PageControl2->setCurrentWidget(page);
            QVERIFY2(page->width() >= 361 && page->height() >= 409,
                     qPrintable(QStringLiteral("page is %1x%2").arg(page->width()).arg(page->height())));
            // The size test alone would miss a control placed left of or above the page's origin;
            // the rectangle around the children has to lie inside on all four sides.
            QVERIFY(page->rect().contains(page->childrenRect()));
        }
        // Leaves the shared window on the page where this slot found it.
        window_->PageControl2->setCurrentWidget(window_->TabSheet1);
    }

    void controlStandsAtItsDesignedRectangle_data() {
        QTest::addColumn<QWidget*>("control");
        QTest::addColumn<QWidget*>("page");
        QTest::addColumn<QRect>("rectangle");
        const ui::TForm1& w = *window_;
        // Taking the control as QWidget* converts fields, panels and buttons to the base pointer.
        // Streaming w.Edit1 directly would store its own pointer type, which does not match the
        // column.
        const auto row = [](const char* name, QWidget* control, QWidget* page, QRect rectangle) {
            QTest::newRow(name) << control << page << rectangle;
        };
        // Rectangles are x, y, width and height inside the page, not the window. On the first page
        // the fields and panels follow each other every 40 pixels, from 8 down to 328.
        row("Edit1", w.Edit1, w.TabSheet1, {8, 8, 89, 21});
        row("Edit2", w.Edit2, w.TabSheet1, {8, 48, 89, 21});
        row("Edit3", w.Edit3, w.TabSheet1, {8, 88, 89, 21});
        row("Edit4", w.Edit4, w.TabSheet1, {8, 128, 89, 21});
        row("Panel1", w.Panel1, w.TabSheet1, {8, 168, 89, 25});
        row("Panel2", w.Panel2, w.TabSheet1, {8, 208, 89, 25});
        row("Panel3", w.Panel3, w.TabSheet1, {8, 248, 89, 25});
        row("Panel4", w.Panel4, w.TabSheet1, {8, 288, 89, 25});
        row("Panel5", w.Panel5, w.TabSheet1, {8, 328, 89, 25});
        row("BitBtn1", w.BitBtn1, w.TabSheet1, {152, 376, 75, 33});
        row("Edit10", w.Edit10, w.TabSheet4, {16, 48, 73, 21});
        row("Edit11", w.Edit11, w.TabSheet4, {16, 96, 73, 21});
        row("Edit12", w.Edit12, w.TabSheet4, {16, 144, 73, 21});
        row("Panel10", w.Panel10, w.TabSheet4, {16, 192, 345, 25});
        row("BitBtn4", w.BitBtn4, w.TabSheet4, {16, 240, 345, 25});
        // Input fields on this page are 24 high instead of 21, in step with the larger font: 13
        // pixels for Edit5 against 11 for Edit1.
        row("Edit5", w.Edit5, w.TabSheet2, {72, 16, 177, 24});
        row("Edit6", w.Edit6, w.TabSheet2, {72, 48, 177, 24});
        row("Panel6", w.Panel6, w.TabSheet2, {72, 80, 177, 25});
        row("BitBtn2", w.BitBtn2, w.TabSheet2, {72, 120, 177, 25});
        row("Edit7", w.Edit7, w.TabSheet2, {72, 160, 177, 24});
        row("Edit8", w.Edit8, w.TabSheet2, {72, 192, 177, 24});
        row("Edit9", w.Edit9, w.TabSheet2, {72, 224, 177, 24});
        row("Panel7", w.Panel7, w.TabSheet2, {72, 256, 177, 25});
        row("Panel8", w.Panel8, w.TabSheet2, {72, 288, 177, 25});
        row("Panel9", w.Panel9, w.TabSheet2, {72, 320, 177, 25});
        row("BitBtn3", w.BitBtn3, w.TabSheet2, {72, 360, 179, 25});
        // Image1 and RichEdit1 overlap by one pixel row: the picture ends at 16 + 169 - 1 = 184,
        // where the text box begins. scalingKeepsTouchingEdgesTogether builds on this.
        row("Image1", w.Image1, w.TabSheet3, {24, 16, 337, 169});
        row("RichEdit1", w.RichEdit1, w.TabSheet3, {24, 184, 337, 217});
    }

    // geometry() is measured from the parent, so the same numbers on a wrong page would pass; the
    // parent is therefore compared as well.
    void controlStandsAtItsDesignedRectangle() {
        QFETCH(QWidget*, control);
        QFETCH(QWidget*, page);
        QFETCH(QRect, rectangle);
        QCOMPARE(control->parentWidget(), page);
        QCOMPARE(control->geometry(), rectangle);
    }

    void labelStandsAtItsCornerSizedToItsCaption_data() {
        QTest::addColumn<ui::StaticLabel*>("label");
        QTest::addColumn<QWidget*>("page");
        QTest::addColumn<QPoint>("corner");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("designedWidth");
        const ui::TForm1& w = *window_;
        // Captions arrive as UTF-8 bytes and hold Cyrillic letters, so they are decoded
        // explicitly. The width is a goal with a tolerance, unlike the corner, which must match
        // exactly.
        const auto row = [](const char* name, ui::StaticLabel* label, QWidget* page, QPoint corner, const char* caption,
                            int width) {
            QTest::newRow(name) << label << page << corner << QString::fromUtf8(caption) << width;
        };
        row("Label10", w.Label10, w.TabSheet1, {104, 16}, "Диаметр диффузора до середины гофра (мм.)", 236);
        row("Label11", w.Label11, w.TabSheet1, {104, 56}, "Резонансная частота ГГ (Гц.)", 148);
        row("Label12", w.Label12, w.TabSheet1, {104, 96}, "Масса дополнительного груза (г.)", 172);
        row("Label15", w.Label15, w.TabSheet1, {104, 136}, "Резонансная частота с грузом (Гц.)", 181);
        row("Label16", w.Label16, w.TabSheet1, {104, 176}, "Площадь диффузора (м.кв.)", 142);
        row("Label17", w.Label17, w.TabSheet1, {104, 208}, "Масса подвижной системы с соколеблющимся", 243);
        row("Label19", w.Label19, w.TabSheet1, {104, 224}, "воздухом (г.)", 65);
        row("Label18", w.Label18, w.TabSheet1, {104, 256}, "Масса подвижной системы (г.)", 157);
        row("Label14", w.Label14, w.TabSheet1, {104, 296}, "Эквивалентный объем (Vas л.)", 155);
        row("Label13", w.Label13, w.TabSheet1, {104, 336}, "Присоединенная масса (г.)", 138);
        row("Label20", w.Label20, w.TabSheet4, {104, 56}, "Резонанс ГГ без акустического оформления (Гц.)", 253);
        row("Label21", w.Label21, w.TabSheet4, {104, 104}, "Резонанс ГГ в ящике (Гц.)", 133);
        row("Label22", w.Label22, w.TabSheet4, {104, 152}, "Объем ящика (л.)", 89);
        row("Label1", w.Label1, w.TabSheet2, {256, 24}, "R max", 38);
        row("Label2", w.Label2, w.TabSheet2, {256, 56}, "R e", 21);
        row("Label3", w.Label3, w.TabSheet2, {256, 88}, "R x", 19);
        row("Label4", w.Label4, w.TabSheet2, {256, 168}, "F s", 18);
        row("Label5", w.Label5, w.TabSheet2, {256, 200}, "F 1", 18);
        row("Label6", w.Label6, w.TabSheet2, {256, 232}, "F 2", 18);
        row("Label7", w.Label7, w.TabSheet2, {256, 264}, "Q ms", 31);
        row("Label8", w.Label8, w.TabSheet2, {256, 296}, "Q es", 28);
        row("Label9", w.Label9, w.TabSheet2, {256, 328}, "Q ts", 23);
    }

    // Two bounds hold the width: at least what the caption needs in the label's real font, so
    // nothing is cut, and no more than 4 pixels from the design. Label10, designed 236 wide, may
    // be 232 to 240.
    void labelStandsAtItsCornerSizedToItsCaption() {
        QFETCH(ui::StaticLabel*, label);
        QFETCH(QWidget*, page);
        QFETCH(QPoint, corner);
        QFETCH(QString, caption);
        QFETCH(int, designedWidth);
        QCOMPARE(label->parentWidget(), page);
        QCOMPARE(label->text(), caption);
        QCOMPARE(label->pos(), corner);
        const QFontMetrics metrics(label->font());
        QVERIFY(label->width() >= metrics.horizontalAdvance(caption));
        QVERIFY(label->height() >= metrics.height());
        // The stand-in for "MS Sans Serif" keeps every caption within a few pixels of its design.
        QVERIFY2(std::abs(label->width() - designedWidth) <= 4,
                 qPrintable(QStringLiteral("%1 pixels wide").arg(label->width())));
    }

    // Plain text keeps QLabel from reading markup in a caption; the other properties keep a label
    // out of the focus order and unselectable. The count matches the rows of the caption table and
    // stops the loop from passing over an empty list.
    void labelsAreInertPlainText() {
        for (const ui::StaticLabel* label : window_->findChildren<ui::StaticLabel*>()) {
            QCOMPARE(label->textFormat(), Qt::PlainText);
            QCOMPARE(label->buddy(), nullptr);
            QCOMPARE(label->focusPolicy(), Qt::NoFocus);
            QCOMPARE(label->textInteractionFlags(), Qt::NoTextInteraction);
        }
        QCOMPARE(window_->findChildren<ui::StaticLabel*>().size(), 22);
    }

    // In these rows the tab row and both Vas pages use 11 pixels and the Q page 13. Buttons are 16
    // pixels and bold, italic only on the Vas pages. The casts give each pointer the column's
    // type.
    void controlUsesItsFont_data() {
        QTest::addColumn<QWidget*>("control");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        const ui::TForm1& w = *window_;
        QTest::newRow("tab row") << static_cast<QWidget*>(w.PageControl2->tabBar()) << 11 << false << false;
        QTest::newRow("Edit1") << static_cast<QWidget*>(w.Edit1) << 11 << false << false;
        QTest::newRow("Panel5") << static_cast<QWidget*>(w.Panel5) << 11 << false << false;
        QTest::newRow("Label10") << static_cast<QWidget*>(w.Label10) << 11 << false << false;
        QTest::newRow("Edit12") << static_cast<QWidget*>(w.Edit12) << 11 << false << false;
        QTest::newRow("Label22") << static_cast<QWidget*>(w.Label22) << 11 << false << false;
        QTest::newRow("BitBtn1") << static_cast<QWidget*>(w.BitBtn1) << 16 << true << true;
        QTest::newRow("BitBtn4") << static_cast<QWidget*>(w.BitBtn4) << 16 << true << true;
        QTest::newRow("Edit5") << static_cast<QWidget*>(w.Edit5) << 13 << false << false;
        QTest::newRow("Panel9") << static_cast<QWidget*>(w.Panel9) << 13 << false << false;
        QTest::newRow("Label1") << static_cast<QWidget*>(w.Label1) << 13 << false << false;
        QTest::newRow("BitBtn2") << static_cast<QWidget*>(w.BitBtn2) << 16 << true << false;
        QTest::newRow("BitBtn3") << static_cast<QWidget*>(w.BitBtn3) << 16 << true << false;
    }

    void controlUsesItsFont() {
        QFETCH(QWidget*, control);
        QFETCH(int, pixelSize);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        const QFont font = control->font();
        // QFont::family() returns the name asked for even when no such font is installed, while
        // QFontInfo below returns the one in use. Both have to hold, so the test needs Liberation
        // Sans on the machine.
        QCOMPARE(font.family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(font.pixelSize(), pixelSize);
        QCOMPARE(font.bold(), bold);
        QCOMPARE(font.italic(), italic);
        // Drawn by the installed stand-in, which has Cyrillic letters.
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    }

    void fieldsStartEmpty() {
        for (const ui::InputField* field : window_->findChildren<ui::InputField*>()) QVERIFY(field->text().isEmpty());
        for (const ui::ResultField* field : window_->findChildren<ui::ResultField*>())
            QVERIFY(field->Caption().isEmpty());
        // The counts match Edit1 to Edit12, Panel1 to Panel10 and BitBtn1 to BitBtn4, and keep the
        // loops above from passing over nothing.
        QCOMPARE(window_->findChildren<ui::InputField*>().size(), 12);
        QCOMPARE(window_->findChildren<ui::ResultField*>().size(), 10);
        QCOMPARE(window_->findChildren<ui::PushButton*>().size(), 4);
    }

    // In a Qt dialog Enter presses the default button, and an auto-default button becomes the
    // default once focused, so both properties have to be off.
    void noButtonIsADefaultButton() {
        for (const ui::PushButton* button : window_->findChildren<ui::PushButton*>()) {
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
        }
    }

    // At 96 dpi the factor must be exactly 1, for a single pixel as for the window's full height
    // of 453. The last line asks the same of a 21-pixel field whose font stays at 11.
    void designDensityChangesNothing() {
        const ui::WindowDensity density = ui::WindowDensity::ForDpi(96);
        QCOMPARE(density.WindowFontPixels(), 11);
        for (int length : {1, 8, 13, 361, 409, 453}) QCOMPARE(density.Scale(length), length);
        QCOMPARE(ui::WindowDensity::FontBoxHeight(21, 11, 11), 21);
    }

    void denserScreenScalesTheWindowOnce() {
        // At 120 dpi the 8-point font takes 13 pixels; Liberation Sans then has a 15-pixel line
        // instead of 12, so every designed length grows by 15/12.
        const ui::WindowDensity density = ui::WindowDensity::ForDpi(120);
        QCOMPARE(density.WindowFontPixels(), 13);
        ui::TForm1 window(density);
        window.show();
        ShowEveryPage(window);
        // 408 x 1.25 = 510, and 453 x 1.25 = 566.25 rounds to 566. The window and its pages are
        // shown before measuring, so scaling again on show would come out here as a width near
        // 637.
        QCOMPARE(window.size(), QSize(510, 566));
        QCOMPARE(window.PageControl2->geometry(), QRect(10, 10, 491, 551));
        // 152 and 376 become exactly 190 and 470; the width 75 gives 93.75 and rounds up to 94,
        // the height 33 gives 41.25 and rounds down to 41.
        QCOMPARE(window.BitBtn1->geometry(), QRect(190, 470, 94, 41));
        QCOMPARE(window.Panel10->geometry(), QRect(20, 240, 431, 31));
        // Input fields grow with their font's line: 12 -> 15 pixels at 11 -> 13 pixels, 15 -> 17 at 13 -> 16.
        QCOMPARE(window.Edit1->geometry(), QRect(10, 10, 111, 24));
        QCOMPARE(window.Edit5->geometry(), QRect(90, 20, 221, 26));
        QCOMPARE(window.Edit1->font().pixelSize(), 13);
        QCOMPARE(window.Edit5->font().pixelSize(), 16);
        QCOMPARE(window.BitBtn2->font().pixelSize(), 20);
        QCOMPARE(window.Label10->pos(), QPoint(130, 20));
    }

    void scalingKeepsTouchingEdgesTogether_data() {
        QTest::addColumn<double>("dpi");
        // 72 dpi lies below the design density and the other three above it, so shrinking is
        // covered as well as growing.
        for (double dpi : {72.0, 110.0, 144.0, 192.0}) QTest::addRow("%g dpi", dpi) << dpi;
    }

    // Panel10 and BitBtn4 are both designed to span 16 to 361, Panel6 and BitBtn2 72 to 249.
    // Rounding has to treat equal edges alike, or the columns would be a pixel out of line.
    void scalingKeepsTouchingEdgesTogether() {
        QFETCH(double, dpi);
        ui::TForm1 window(ui::WindowDensity::ForDpi(dpi));
        window.show();
        ShowEveryPage(window);
        QCOMPARE(window.Panel10->geometry().right(), window.BitBtn4->geometry().right());
        QCOMPARE(window.Panel10->geometry().left(), window.BitBtn4->geometry().left());
        // The About page's text box still covers the picture's last row.
        QVERIFY(window.RichEdit1->geometry().top() <= window.Image1->geometry().bottom());
        QCOMPARE(window.Panel6->geometry().right(), window.BitBtn2->geometry().right());
    }
};

// A Q_OBJECT class in a .cpp file needs its moc output included after the class, or its
// meta-object code is missing at link time.
QTEST_MAIN(MainWindowLayoutTest)
#include "main_window_layout_test.moc"

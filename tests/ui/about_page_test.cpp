// The About page inside the window: the picture decoded when the page is first opened and drawn
// unscaled from page position (24, 16), the text in the window font, and a page where nothing
// takes the keyboard focus, so Tab and Shift+Tab stay on the tab row.
#include <QApplication>
#include <QTabBar>
#include <QTest>

#include "ui/about/about_picture.h"
#include "ui/about/about_text.h"
#include "ui/about/jpeg_decoder.h"
#include "ui/about/jpeg_picture.h"
#include "main_window_fixture.h"
#include "ui/controls/page_control.h"

class AboutPageTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ui::TForm1> window_;

    void openAboutPage() {
        window_->PageControl2->setCurrentWidget(window_->TabSheet3);
        QTRY_VERIFY(window_->TabSheet3->isVisible());
    }

private slots:
    void init() {
        window_ = ShowActiveWindow();
        QVERIFY(window_);
    }

    void cleanup() { window_.reset(); }

    // Built whole, so that the picture control exists before its page is first opened and the test
    // sees that it waits for the page to decode; the program creates it only with the page.
    void pictureIsDecodedOnceWhenThePageIsFirstOpened() {
        window_ = ShowActiveWindow(ui::TForm1::Content::BuiltNow);
        QVERIFY(window_);
        QCOMPARE(window_->Image1->decodeCount(), 0);
        openAboutPage();
        QTRY_COMPARE(window_->Image1->decodeCount(), 1);
        for (int i = 0; i < 3; ++i) {
            window_->PageControl2->setCurrentWidget(window_->TabSheet1);
            openAboutPage();
            window_->TabSheet3->repaint();
        }
        QCOMPARE(window_->Image1->decodeCount(), 1);
    }

    // The page shows the picture's pixels one to one from (24, 16) down to the text box, which
    // covers the control's last row; left of and above the picture the page keeps its colour.
    void pictureSitsUnscaledAtPagePosition24_16() {
        openAboutPage();
        const QImage page = window_->TabSheet3->grab().toImage().convertToFormat(QImage::Format_RGB888);
        const QImage picture = ui::DecodeJpeg(ui::AboutPictureJpeg());
        QCOMPARE(page.copy(24, 16, 337, 168), picture.copy(0, 0, 337, 168));
        const QRgb pageColour = window_->TabSheet3->palette().color(QPalette::Window).rgb();
        QCOMPARE(page.pixel(23, 16), pageColour);
        QCOMPARE(page.pixel(24, 15), pageColour);
        QCOMPARE(page.pixel(24, 16), picture.pixel(0, 0));
        QCOMPARE(page.pixel(24 + 120, 16 + 10), picture.pixel(120, 10));
    }

    void textBoxUsesTheWindowFont() {
        openAboutPage();
        QCOMPARE(window_->RichEdit1->font(), window_->TabSheet3->font());
        QCOMPARE(window_->RichEdit1->toPlainText(), ui::AboutTextLines().join(u'\n'));
    }

    void nothingOnThePageTakesTheFocus() {
        openAboutPage();
        QVERIFY(window_->RichEdit1 != nullptr);
        for (const QWidget* widget : window_->TabSheet3->findChildren<QWidget*>()) {
            QVERIFY2(widget->focusPolicy() == Qt::NoFocus, widget->metaObject()->className());
        }
    }

    void tabAndShiftTabStayOnTheTabRow_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Tab") << int(Qt::Key_Tab);
        QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab);
    }

    void tabAndShiftTabStayOnTheTabRow() {
        QFETCH(int, key);
        openAboutPage();
        QTabBar* tabs = window_->PageControl2->tabBar();
        tabs->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), tabs);
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
            QCOMPARE(QApplication::focusWidget(), tabs);
        }
        QCOMPARE(window_->PageControl2->currentWidget(), window_->TabSheet3);
    }

    void clicksOnTheTextAndPictureLeaveTheFocusOnTheTabRow() {
        openAboutPage();
        QTabBar* tabs = window_->PageControl2->tabBar();
        tabs->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), tabs);
        QTest::mouseClick(window_->RichEdit1->viewport(), Qt::LeftButton, {}, QPoint(40, 10));
        QTest::mouseClick(window_->Image1, Qt::LeftButton, {}, QPoint(100, 100));
        QCOMPARE(QApplication::focusWidget(), tabs);
        QVERIFY(!window_->RichEdit1->textCursor().hasSelection());
    }
};

QTEST_MAIN(AboutPageTest)
#include "about_page_test.moc"

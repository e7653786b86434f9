// RichEdit1 of the About page: its fifteen lines with their blanks, word wrapping, and a box
// that nothing can focus, select or change.
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "ui/about/about_text.h"

namespace {

// Leftmost column of a non-background pixel within the rows, or -1.
int FirstInkColumn(const QImage& image, int top, int bottom, QRgb background) {
    // Goes column by column, so the first hit is the leftmost in any of the rows. Both top and
    // bottom are included and must lie inside the image.
    for (int x = 0; x < image.width(); ++x) {
        for (int y = top; y <= bottom; ++y) {
            if (image.pixel(x, y) != background) return x;
        }
    }
    return -1;
}

}  // namespace

class AboutTextTest : public QObject {
    Q_OBJECT

private slots:
    void showsTheFifteenLines_data() {
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        const QStringList lines = {
            QStringLiteral("   Parvek- Калькулятор для расчета эквивалентного объема "),
            QStringLiteral("и добротности динамиков."),
            QStringLiteral("   Формулы взяты из программы \"Калькулятор\" Автора"),
            QStringLiteral("Программы и из книги Автора Книги под названием"),
            QStringLiteral("\"Справочник\" (надеюсь, они не в обиде) ."),
            QStringLiteral("   Как и раньше в программе присутствует \"засада\" с точками и "),
            QStringLiteral("запятыми :"),
            QStringLiteral("   Знак между числами надо ставить тот, который используется"),
            QStringLiteral("в \"Windows\".Посмотреть (а лучше поменять ) его можно его"),
            QStringLiteral("можно в \"Панель управления/Языки и стандарты/Числа\"."),
            QStringLiteral("   По умолчанию используется ЗАПЯТАЯ , а не ТОЧКА ."),
            QString(),
            QString(),
            QStringLiteral("    Автор Имя . 30.10.01."),
            QStringLiteral("   Доработан 21.01.04."),
        };
        for (int i = 0; i < lines.size(); ++i) {
            QTest::addRow("line %d", i + 1) << i << lines[i];
        }
    }

    void showsTheFifteenLines() {
        QFETCH(int, line);
        QFETCH(QString, text);
        ui::AboutText box;
        // With the count settled first, each of the fifteen block numbers is sure to name a real
        // block.
        QCOMPARE(box.document()->blockCount(), 15);
        QCOMPARE(box.document()->findBlockByNumber(line).text(), text);
    }

    // Three leading spaces push line 1's first letter right of line 2's by three blanks' width.
    void leadingBlanksIndentTheLine() {
        QWidget page;
        auto* box = new ui::AboutText(&page);
        box->setGeometry(24, 184, 337, 217);
        page.show();
        const QImage shown = box->grab().toImage();
        // The corner pixel stands for the background, so no text may reach it.
        const QRgb background = shown.pixel(0, 0);
        const int lineHeight = box->fontMetrics().height();
        // Asks the layout where a block starts instead of multiplying line heights, so it holds
        // even if an earlier line wraps.
        const auto blockTop = [&](int number) {
            return box->cursorRect(QTextCursor(box->document()->findBlockByNumber(number))).top();
        };
        const int first = FirstInkColumn(shown, blockTop(0), blockTop(0) + lineHeight - 1, background);
        const int second = FirstInkColumn(shown, blockTop(1), blockTop(1) + lineHeight - 1, background);
        QVERIFY(first >= 0 && second >= 0);
        const int threeBlanks = box->fontMetrics().horizontalAdvance(QStringLiteral("   "));
        QVERIFY2(qAbs(first - second - threeBlanks) <= 2,
                 qPrintable(QStringLiteral("line 1 at %1, line 2 at %2").arg(first).arg(second)));
    }

    // In a narrow box no row ends inside a word: where a line breaks, a letter or digit never
    // meets a letter or digit (breaks come after blanks, hyphens and slashes).
    void longLinesBreakBetweenWords() {
        ui::AboutText box;
        box.resize(120, 217);
        box.show();
        // The rows are read from the layout, so the box has to be on screen at its narrow width
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        int rows = 0;
        for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
            const QTextLayout* layout = block.layout();
            // Leaves out each block's last row, which ends with the text: there is no next
            // character to look at, and text.at(end) would be out of range.
            for (int i = 0; i + 1 < layout->lineCount(); ++i) {
                const QTextLine row = layout->lineAt(i);
                const QString text = block.text();
                // For a row starting at 0 with 10 characters, end is 10: character 9 closes this
                // row and character 10 opens the next.
                const int end = row.textStart() + row.textLength();
                QVERIFY2(!text.at(end - 1).isLetterOrNumber() || !text.at(end).isLetterOrNumber(),
                         qPrintable(text.left(end)));
                ++rows;
            }
        }
        // Proves that the loop checked something, since without wrapping it would pass with no
        // breaks at all. Fifteen lines with more than 10 breaks make at least 26 rows, and even
        // then neither scroll bar may appear.
        QVERIFY(rows > 10);
        QCOMPARE(box.verticalScrollBar()->isVisible(), false);
        QCOMPARE(box.horizontalScrollBar()->isVisible(), false);
    }

    void drawsWithoutBorderOnTheWindowColour() {
        QWidget page;
        QPalette colours = page.palette();
        // A nearly black page makes sure that white at the box's edges comes from the box and not
        // from the page behind it.
        colours.setColor(QPalette::Window, QColor(1, 2, 3));
        page.setPalette(colours);
        auto* box = new ui::AboutText(&page);
        box->setGeometry(24, 184, 337, 217);
        page.show();
        const QImage shown = box->grab().toImage();
        const QRgb white = qRgb(255, 255, 255);
        // A frame would show in the outermost pixels, so the top row and both side columns are
        // compared one by one.
        for (int x = 0; x < shown.width(); ++x) QCOMPARE(shown.pixel(x, 0), white);
        for (int y = 0; y < shown.height(); ++y) {
            QCOMPARE(shown.pixel(0, y), white);
            QCOMPARE(shown.pixel(shown.width() - 1, y), white);
        }
        QCOMPARE(box->font(), page.font());
    }

    void takesNoFocusAndNothingCanBeSelectedOrChanged() {
        QWidget page;
        auto* box = new ui::AboutText(&page);
        box->setGeometry(24, 184, 337, 217);
        page.show();
        page.activateWindow();
        // In an inactive window no widget has the focus, so without this wait the focus checks
        // would pass whatever the box did.
        QVERIFY(QTest::qWaitForWindowActive(&page));
        const QString before = box->toPlainText();

        box->setFocus(Qt::TabFocusReason);
        QVERIFY(!box->hasFocus());
        // Tries each usual way to select: a double click on a word, a drag across lines, then
        // Ctrl+A. The keys are sent to the box directly, so they test the box itself and not just
        // its lack of focus.
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, QPoint(60, 8));
        QTest::mousePress(box->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QTest::mouseMove(box->viewport(), QPoint(300, 120));
        QTest::mouseRelease(box->viewport(), Qt::LeftButton, {}, QPoint(300, 120));
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("xyz"));
        QTest::keyClick(box, Qt::Key_Delete);

        QVERIFY(!box->isEnabled());
        QCOMPARE(box->focusPolicy(), Qt::NoFocus);
        QVERIFY(!box->hasFocus());
        QVERIFY(!box->textCursor().hasSelection());
        // Compared with the text taken before the input, so both typed and deleted characters
        // would show.
        QCOMPARE(box->toPlainText(), before);
    }
};

QTEST_MAIN(AboutTextTest)
#include "about_text_test.moc"

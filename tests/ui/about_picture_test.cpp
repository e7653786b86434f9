// The About picture as libjpeg decodes it from the embedded file, and the picture control that
// decodes it once, on its first paint, and shows it unscaled from its top-left corner.
#include <QBuffer>
#include <QFile>
#include <QTest>

#include "ui/about/about_picture.h"
#include "ui/about/jpeg_decoder.h"
#include "ui/about/jpeg_picture.h"

namespace {

enum class Ink { Red, Black, White };

// The bounds leave room for JPEG rounding: rgb(150, 80, 80) still counts as Red and rgb(235, 235,
// 235) as White. Colours in between, such as rgb(120, 120, 120), are no ink at all.
bool IsInk(QRgb pixel, Ink ink) {
    const int red = qRed(pixel), green = qGreen(pixel), blue = qBlue(pixel);
    switch (ink) {
    case Ink::Red: return red >= 150 && green <= 80 && blue <= 80;
    case Ink::Black: return qMax(red, qMax(green, blue)) <= 80;
    case Ink::White: return qMin(red, qMin(green, blue)) >= 235;
    }
    // Reached only by a value outside the enum, which is possible because drawingPixels casts a
    // plain int to Ink.
    return false;
}

// Looser than Ink::Black, 110 against 80, so that the greyer edges of small letters count as label
// ink. Red of the curve stays out, as its red channel is at least 150.
bool IsDark(QRgb pixel) { return qMax(qRed(pixel), qMax(qGreen(pixel), qBlue(pixel))) <= 110; }

QString Describe(QRgb pixel) {
    return QStringLiteral("rgb(%1, %2, %3)").arg(qRed(pixel)).arg(qGreen(pixel)).arg(qBlue(pixel));
}

// A white parent with the control at the About page's place and size.
struct PictureOnPage {
    explicit PictureOnPage(QByteArray jpeg) : picture(new ui::JpegPicture(std::move(jpeg), &page)) {
        page.setAutoFillBackground(true);
        QPalette colours = page.palette();
        // damagedJpegLeavesAnEmptyControl compares against this same colour, so the two must
        // change together.
        colours.setColor(QPalette::Window, QColor(1, 2, 3));
        page.setPalette(colours);
        page.resize(393, 420);
        picture->setGeometry(24, 16, 337, 169);
    }
    // Must stay declared before picture: members are built in this order, and picture's
    // initialiser takes the page's address.
    QWidget page;
    ui::JpegPicture* picture;
};

// A plain white baseline JPEG of the given size, from Qt's own JPEG writer.
QByteArray WhiteJpeg(QSize size) {
    QImage white(size, QImage::Format_RGB888);
    white.fill(Qt::white);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    white.save(&buffer, "JPG");
    return jpeg;
}

// The same file with its frame header claiming another size (height, then width, big-endian).
QByteArray WithFrameSize(QByteArray jpeg, int width, int height) {
    // From the frame marker, two bytes of length and one of precision follow, so the height starts
    // at +5 and the width at +7. For 63836 x 49153 the four bytes become C0 01 F9 5C. The marker
    // must be present, as the result of indexOf is not checked.
    const qsizetype frame = jpeg.indexOf(QByteArray::fromHex("ffc0"));
    jpeg[frame + 5] = static_cast<char>(height >> 8);
    jpeg[frame + 6] = static_cast<char>(height & 0xFF);
    jpeg[frame + 7] = static_cast<char>(width >> 8);
    jpeg[frame + 8] = static_cast<char>(width & 0xFF);
    return jpeg;
}

// The largest address space this process has held so far, in KiB: a buffer counts as soon as it
// is allocated, before any of it is touched.
qint64 PeakAddressSpaceKiB() {
    // The kernel's figure is a high-water mark that freeing does not lower, so a buffer allocated
    // and released again inside one decode still shows. The label "VmPeak:" is 7 characters long;
    // after it come blanks, the number and the unit. Without the file or the line the result is
    // -1.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmPeak:")) return line.mid(7).trimmed().split(' ').front().toLongLong();
    return -1;
}

}  // namespace

class AboutPictureTest : public QObject {
    Q_OBJECT

private:
    // Decoded once in initTestCase and only read afterwards, so the tests do not depend on each
    // other's order.
    QImage decoded_;

private slots:
    void initTestCase() {
        decoded_ = ui::DecodeJpeg(ui::AboutPictureJpeg());
        // A failure here makes QtTest skip the remaining tests, which read pixels of decoded_
        // without checking it for null.
        QVERIFY(!decoded_.isNull());
    }

    void embeddedFileIsABaselineJfif101Jpeg() {
        const QByteArray jpeg = ui::AboutPictureJpeg();
        QVERIFY(jpeg.startsWith(QByteArray::fromHex("ffd8ffe0")));
        // The segment's marker and length take bytes 2 to 5, so the identifier starts at 6 and the
        // version at 11. The explicit length 5 keeps the closing zero byte in the comparison.
        QCOMPARE(jpeg.mid(6, 5), QByteArray("JFIF\0", 5));
        QCOMPARE(jpeg.mid(11, 2), QByteArray::fromHex("0101"));
        const qsizetype frame = jpeg.indexOf(QByteArray::fromHex("ffc0"));
        QVERIFY2(frame > 0, "no baseline frame header");
        // FFC2 would start a progressive frame. Searching the whole file is sound because coded
        // picture data puts a zero byte after each FF of its own.
        QVERIFY(!jpeg.contains(QByteArray::fromHex("ffc2")));
        // The component count follows the width in the frame header; 3 means a colour picture.
        QCOMPARE(static_cast<quint8>(jpeg[frame + 9]), quint8(3));
        QCOMPARE(decoded_.size(), QSize(349, 177));
    }

    void drawingPixels_data() {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("ink");
        // The ink travels as an int, matching the column's type, and drawingPixels casts it back.
        const auto row = [](const char* name, QPoint at, Ink ink) {
            QTest::newRow(name) << at << static_cast<int>(ink);
        };
        row("curve start", {77, 139}, Ink::Red);
        row("curve slow rise", {130, 111}, Ink::Red);
        row("curve steep rise", {160, 47}, Ink::Red);
        row("curve just under the peak", {178, 9}, Ink::Red);
        row("curve steep fall", {200, 63}, Ink::Red);
        row("curve into the trough", {240, 125}, Ink::Red);
        row("curve trough", {265, 132}, Ink::Red);
        row("curve gentle rise", {300, 131}, Ink::Red);
        row("curve end", {320, 128}, Ink::Red);
        row("Rmax line start", {68, 10}, Ink::Black);
        row("Rmax line", {120, 10}, Ink::Black);
        row("Rx line start", {65, 93}, Ink::Black);
        row("Rx line under the peak", {190, 93}, Ink::Black);
        row("Rx line end", {228, 93}, Ink::Black);
        row("Re line start", {64, 137}, Ink::Black);
        row("Re line end", {112, 137}, Ink::Black);
        row("F1 line", {142, 120}, Ink::Black);
        row("F1 foot", {142, 142}, Ink::Black);
        row("Fs line top", {177, 15}, Ink::Black);
        row("Fs line", {177, 80}, Ink::Black);
        row("Fs foot", {177, 142}, Ink::Black);
        row("F2 line", {213, 120}, Ink::Black);
        row("F2 foot", {213, 142}, Ink::Black);
        row("top-left corner", {0, 0}, Ink::White);
        row("inside the peak", {178, 60}, Ink::White);
        row("left of the Rmax line", {66, 10}, Ink::White);
        row("right of the Rx line", {231, 93}, Ink::White);
        row("under the trough", {265, 145}, Ink::White);
        row("below the F1 foot", {142, 146}, Ink::White);
        row("cut-off right strip", {343, 60}, Ink::White);
        row("cut-off bottom strip", {100, 173}, Ink::White);
    }

    void drawingPixels() {
        QFETCH(QPoint, at);
        QFETCH(int, ink);
        const QRgb pixel = decoded_.pixel(at);
        QVERIFY2(IsInk(pixel, static_cast<Ink>(ink)), qPrintable(Describe(pixel)));
    }

    void nothingRightOfColumn321OrBelowRow157() {
        for (int y = 0; y < decoded_.height(); ++y) {
            for (int x = 0; x < decoded_.width(); ++x) {
                // Skips a pixel only if it lies inside both limits: (321, 157) is passed over,
                // while (322, 0) and (0, 158) must be white. In the 349 x 177 picture this covers
                // the last 27 columns and the last 19 rows.
                if (x <= 321 && y <= 157) continue;
                const QRgb pixel = decoded_.pixel(x, y);
                QVERIFY2(IsInk(pixel, Ink::White),
                         qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(Describe(pixel))));
            }
        }
    }

    void labelsLieInTheirBoxes_data() {
        QTest::addColumn<QRect>("box");
        // Both corners belong to the box, so columns 35 to 63 make a width of 29.
        QTest::newRow("R max") << QRect(QPoint(35, 7), QPoint(63, 14));
        QTest::newRow("R x") << QRect(QPoint(43, 89), QPoint(57, 96));
        QTest::newRow("R e") << QRect(QPoint(43, 133), QPoint(56, 140));
        QTest::newRow("F 1") << QRect(QPoint(136, 149), QPoint(147, 157));
        QTest::newRow("F s") << QRect(QPoint(171, 149), QPoint(182, 157));
        QTest::newRow("F 2") << QRect(QPoint(206, 149), QPoint(219, 157));
    }

    // The ink fills most of the box's width and height and stays within a pixel of it.
    void labelsLieInTheirBoxes() {
        QFETCH(QRect, box);
        // Searching four pixels beyond the box finds ink that has strayed out of it, which a
        // search of the box alone would miss.
        const QRect around = box.adjusted(-4, -4, 4, 4);
        QRect ink;
        for (int y = around.top(); y <= around.bottom(); ++y) {
            for (int x = around.left(); x <= around.right(); ++x) {
                // Pixels on the drawing's lines are not label ink. The search for "F 1" spans
                // columns 132 to 151, for example, and so crosses the line at column 142.
                const bool onLine = (y == 10 && x >= 68) || (y == 93 && x >= 65) || (y == 137 && x >= 64) || x == 142 ||
                                    x == 177 || x == 213;
                if (!onLine && IsDark(decoded_.pixel(x, y))) ink |= QRect(x, y, 1, 1);
            }
        }
        // Also fails when no dark pixel was found, since a QRect never contains a null one.
        QVERIFY2(
            box.adjusted(-1, -1, 1, 1).contains(ink),
            qPrintable(
                QStringLiteral("ink at %1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));
        // Keeps a mere speck from passing as a label: the "R max" box is 29 x 8, so its ink must
        // be at least 26 wide and 6 high.
        QVERIFY(ink.width() >= box.width() - 3);
        QVERIFY(ink.height() >= box.height() - 2);
    }

    // The control shows the picture's top-left 337 x 169 pixels exactly: no scaling, no centring.
    void controlShowsThePictureAtItsOwnSizeFromTheCorner() {
        PictureOnPage page(ui::AboutPictureJpeg());
        // Grabbing paints the control without showing a window. The conversion matters because
        // QImages of different formats do not compare equal.
        const QImage shown = page.picture->grab().toImage().convertToFormat(QImage::Format_RGB888);
        QCOMPARE(shown.size(), QSize(337, 169));
        QCOMPARE(shown, decoded_.copy(0, 0, 337, 169));
    }

    void decodesOnFirstPaintOnly() {
        PictureOnPage page(ui::AboutPictureJpeg());
        QCOMPARE(page.picture->decodeCount(), 0);
        page.page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page.page));
        // Retries, because the window can count as exposed before the control has had its first
        // paint.
        QTRY_COMPARE(page.picture->decodeCount(), 1);
        for (int i = 0; i < 5; ++i) {
            page.picture->repaint();
            page.page.grab();
        }
        page.page.hide();
        page.page.show();
        page.picture->repaint();
        QCOMPARE(page.picture->decodeCount(), 1);
    }

    void damagedJpegLeavesAnEmptyControl_data() {
        const QByteArray good = ui::AboutPictureJpeg();
        const qsizetype scan = good.indexOf(QByteArray::fromHex("ffda"));
        // With three components the scan header is 14 bytes including its marker, so this keeps
        // all headers and none of the coded data. The FF bytes appended next are only marker fill
        // and hold no picture data.
        QByteArray garbledScan = good.left(scan + 14);
        for (int i = 0; i < 4000; ++i) garbledScan.append(static_cast<char>(0xFF));
        QByteArray garbledTables = good;
        const qsizetype huffman = good.indexOf(QByteArray::fromHex("ffc4"));
        // Starting at +4 leaves the marker and the segment length intact, so the damage lies in
        // the table itself. The sixteen code counts become 238 each, 3808 codes in all, far more
        // than the 256 symbols a table can hold.
        for (qsizetype i = huffman + 4; i < huffman + 24; ++i) garbledTables[i] = static_cast<char>(0xEE);

        QTest::addColumn<QByteArray>("jpeg");
        QTest::newRow("no data") << QByteArray();
        QTest::newRow("not a JPEG") << QByteArray("GIF89a, not a picture at all");
        QTest::newRow("start marker only") << good.left(2);
        QTest::newRow("cut in the headers") << good.left(scan - 40);
        QTest::newRow("cut after the headers") << good.left(scan + 14);
        QTest::newRow("cut in the middle") << good.left(good.size() / 2);
        // libjpeg by itself can make up for a missing end marker with a warning, so this row
        // demands that the decoder treats such a warning as failure.
        QTest::newRow("end marker missing") << good.left(good.size() - 2);
        QTest::newRow("garbled scan") << garbledScan;
        QTest::newRow("garbled Huffman table") << garbledTables;
    }

    void damagedJpegLeavesAnEmptyControl() {
        QFETCH(QByteArray, jpeg);
        QVERIFY(ui::DecodeJpeg(jpeg).isNull());

        PictureOnPage page(jpeg);
        page.page.show();
        const QImage shown = page.page.grab(QRect(24, 16, 337, 169)).toImage();
        // A failed decode is counted like a successful one.
        QCOMPARE(page.picture->decodeCount(), 1);
        QImage pageOnly(shown.size(), shown.format());
        pageOnly.fill(QColor(1, 2, 3));
        QCOMPARE(shown, pageOnly);
        // A good file must still decode afterwards, so a failure may leave nothing behind that
        // spoils the next call.
        QVERIFY(!ui::DecodeJpeg(ui::AboutPictureJpeg()).isNull());
    }

    void sizeBeyondTheLargestSideIsRefused_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("decodes");
        // Each side is tried at the limit and one past it while the other stays at 8, so neither
        // side's check can hide the other's and the pictures stay small.
        QTest::newRow("largest width") << QSize(ui::kLargestJpegSide, 8) << true;
        QTest::newRow("one column more") << QSize(ui::kLargestJpegSide + 1, 8) << false;
        QTest::newRow("largest height") << QSize(8, ui::kLargestJpegSide) << true;
        QTest::newRow("one row more") << QSize(8, ui::kLargestJpegSide + 1) << false;
    }

    // Well-formed pictures: only their size decides.
    void sizeBeyondTheLargestSideIsRefused() {
        QFETCH(QSize, size);
        QFETCH(bool, decodes);
        const QImage picture = ui::DecodeJpeg(WhiteJpeg(size));
        QCOMPARE(picture.isNull(), !decodes);
        if (decodes) QCOMPARE(picture.size(), size);
    }

    // A few hundred bytes whose frame header claims 63836 x 49153 pixels, 9.4 GB as RGB.
    void forgedFrameSizeIsRefusedBeforeAnythingIsAllocated() {
        const QByteArray forged = WithFrameSize(WhiteJpeg(QSize(8, 8)), 63836, 49153);
        QVERIFY(forged.size() < 1024);
        const qint64 before = PeakAddressSpaceKiB();
        // If the figure could not be read, both readings would be -1 and their difference of 0
        // would pass the checks below.
        QVERIFY(before > 0);
        QVERIFY(ui::DecodeJpeg(forged).isNull());
        // 64 MiB leaves room for the decoder's ordinary working memory yet is far below the
        // claimed picture's size.
        QVERIFY2(
            PeakAddressSpaceKiB() - before < 64 * 1024,
            qPrintable(QStringLiteral("the peak address space grew by %1 KiB").arg(PeakAddressSpaceKiB() - before)));

        // The same bytes through the control, measured against the same starting figure, so both
        // attempts together must stay within the 64 MiB.
        PictureOnPage page(forged);
        page.page.show();
        page.page.grab();
        QCOMPARE(page.picture->decodeCount(), 1);
        QVERIFY(PeakAddressSpaceKiB() - before < 64 * 1024);
    }
};

QTEST_MAIN(AboutPictureTest)
#include "about_picture_test.moc"

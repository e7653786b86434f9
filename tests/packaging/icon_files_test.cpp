// The committed icon files agree: the 4-bit .ico with its mask, the 32-pixel PNG that the program
// embeds as its window icon, and the 256-pixel PNG for the desktop.
#include <QFile>
#include <QIcon>
#include <QTest>
#include <QtEndian>

#include "ui/app/main_icon.h"

namespace {

// A file that cannot be opened gives an empty array, so a missing resource shows up as a failed
// size or decoding check in the test that asked for it.
QByteArray ReadResource(const char* name) {
    QFile file(QStringLiteral(PARVEK_RESOURCES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// qFromLittleEndian copes with unaligned addresses and either host byte order. Nothing checks
// bounds here, so "at" plus the field's width has to lie within the array.
quint16 U16(const QByteArray& bytes, int at) { return qFromLittleEndian<quint16>(bytes.constData() + at); }
quint32 U32(const QByteArray& bytes, int at) { return qFromLittleEndian<quint32>(bytes.constData() + at); }

}  // namespace

class IconFilesTest : public QObject {
    Q_OBJECT

private:
    QImage png_;

private slots:
    // Qt Test runs this before the test slots and skips them if it fails, so they can rely on a
    // decoded 32x32 image.
    void initTestCase() {
        png_.loadFromData(ReadResource("parvek_04.png"), "PNG");
        QCOMPARE(png_.size(), QSize(32, 32));
        // QImage equality includes the pixel format, so the later tests convert their own images
        // to this same one.
        png_ = png_.convertToFormat(QImage::Format_ARGB32);
    }

    void icoIsOne32x32SixteenColourImageWithAMask() {
        const QByteArray ico = ReadResource("parvek_04.ico");
        // Six bytes of file header, a 16-byte directory entry and a 40-byte bitmap header.
        QVERIFY(ico.size() >= 22 + 40);
        QCOMPARE(U16(ico, 0), quint16(0));
        QCOMPARE(U16(ico, 2), quint16(1));
        QCOMPARE(U16(ico, 4), quint16(1));
        QCOMPARE(quint8(ico[6]), quint8(32));
        QCOMPARE(quint8(ico[7]), quint8(32));
        QCOMPARE(quint8(ico[8]), quint8(16));
        // The directory entry starts at byte 6, with its data size at 14 and its data offset at
        // 18; the size must reach exactly to the end of the file.
        const quint32 offset = U32(ico, 18);
        QCOMPARE(U32(ico, 14), quint32(ico.size()) - offset);
        QCOMPARE(U32(ico, offset + 4), quint32(32));
        QCOMPARE(U32(ico, offset + 8), quint32(64));  // colour bitmap and AND mask
        QCOMPARE(U16(ico, offset + 14), quint16(4));
        QCOMPARE(U32(ico, offset + 16), quint32(0));
        // Header, 16 palette entries, 32 rows of 16 colour bytes and 32 rows of 4 mask bytes.
        QCOMPARE(quint32(ico.size()) - offset, quint32(40 + 64 + 32 * 16 + 32 * 4));
    }

    void icoShowsTheSamePixelsAsThePng() {
        QImage ico;
        QVERIFY(ico.loadFromData(ReadResource("parvek_04.ico"), "ICO"));
        ico = ico.convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(ico.size(), png_.size());
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb a = ico.pixel(x, y), b = png_.pixel(x, y);
                QCOMPARE(qAlpha(a), qAlpha(b));
                // A pixel hidden by the mask may hold any colour, so colours are compared where
                // the PNG is visible.
                if (qAlpha(b) != 0) QCOMPARE(a, b);
            }
        }
    }

    // Black, bright green, light grey, dark grey and white on a transparent surround.
    void pngUsesTheFiveVgaColoursAndIsTransparentAround() {
        const QList<QRgb> allowed = {qRgb(0, 0, 0), qRgb(0, 255, 0), qRgb(192, 192, 192), qRgb(128, 128, 128),
                                     qRgb(255, 255, 255)};
        QSet<QRgb> used;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 32; ++x) {
                const QRgb pixel = png_.pixel(x, y);
                if (qAlpha(pixel) == 0) continue;
                QCOMPARE(qAlpha(pixel), 255);
                QVERIFY2(allowed.contains(pixel), qPrintable(QString::number(pixel, 16)));
                used.insert(pixel);
            }
        }
        // Every used colour was found in the allowed list, so equal counts mean that all five
        // occur.
        QCOMPARE(used.size(), allowed.size());
        for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)}) {
            QCOMPARE(qAlpha(png_.pixel(corner)), 0);
        }
    }

    void enlargedPngIsThe32PixelImageEightTimes() {
        QImage large;
        QVERIFY(large.loadFromData(ReadResource("parvek_04_256.png"), "PNG"));
        // The fast transformation takes the nearest pixel without blending: 256 / 32 = 8, so each
        // source pixel becomes a solid 8x8 block.
        QCOMPARE(large.convertToFormat(QImage::Format_ARGB32),
                 png_.scaled(256, 256, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }

    void programEmbedsThePngAsItsIcon() {
        const QImage embedded = ui::MainIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(embedded, png_);
    }
};

// Pixmaps need a GUI application object, which this macro creates when Qt Gui is linked in.
QTEST_MAIN(IconFilesTest)
#include "icon_files_test.moc"

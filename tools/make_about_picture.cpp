// Draws the About page's impedance-curve picture and writes it as a baseline JFIF 1.01 JPEG
// through libjpeg. The labels use the font file given on the command line, so the same font
// file and library versions give the same bytes.
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <vector>

#include <jpeglib.h>

namespace {

constexpr int kWidth = 349;
constexpr int kHeight = 177;
constexpr int kQuality = 90;

// Centre line of the impedance curve at picture column x: a resonance bump with its peak at
// (178, 10) over a baseline that the voice coil's inductance lifts towards the right.
double CurveY(double x) {
    constexpr double kBaseline = 141.0;
    constexpr double kPeakX = 178.0;
    constexpr double kPeakY = 10.0;
    constexpr double kDamping = 0.487;
    constexpr double kSharpness = 1.64;
    constexpr double kInductance = 12.8;
    constexpr double kInductanceScale = 57.1;
    const double scale = x < kPeakX ? 30.9 : 29.6;
    const double u = (x - kPeakX) / scale;
    const auto inductance = [](double at) { return kInductance * std::exp((at - 320.0) / kInductanceScale); };
    const double height = kBaseline - kPeakY - inductance(kPeakX);
    const double bump = height / (1.0 + std::pow(2.0 * kDamping * std::abs(std::sinh(u)), kSharpness));
    return kBaseline - bump - inductance(x);
}

void DrawCurve(QPainter& painter) {
    QPainterPath path;
    // From the left edge of column 77 to the right edge of column 320.
    path.moveTo(76.5, CurveY(76.5));
    for (double x = 76.75; x <= 321.0; x += 0.25) path.lineTo(x, CurveY(x));
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(200, 20, 20), 4.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.drawPath(path);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

// One-pixel black lines, given by their first and last pixel.
void DrawLevelsAndFrequencies(QPainter& painter) {
    const auto horizontal = [&](int y, int x1, int x2) { painter.fillRect(x1, y, x2 - x1 + 1, 1, Qt::black); };
    const auto vertical = [&](int x, int y1, int y2) { painter.fillRect(x, y1, 1, y2 - y1 + 1, Qt::black); };
    horizontal(10, 68, 178);
    horizontal(93, 65, 228);
    horizontal(137, 64, 112);
    vertical(142, 93, 142);
    vertical(177, 14, 142);
    vertical(213, 93, 142);
}

// The ink of the text as drawn at the origin's baseline, found by rendering it once.
QRect InkBounds(const QString& text, const QFont& font) {
    QImage scratch(100, 40, QImage::Format_ARGB32);
    scratch.fill(Qt::transparent);
    {
        QPainter painter(&scratch);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(10, 30), text);
    }
    QRect ink;
    for (int y = 0; y < scratch.height(); ++y) {
        for (int x = 0; x < scratch.width(); ++x) {
            if (qAlpha(scratch.pixel(x, y)) >= 96) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink.translated(-10, -30);
}

// Each label's ink is centred on its box.
void DrawLabels(QPainter& painter, const QFont& font) {
    struct Label {
        const char* text;
        QRect box;
    };
    const Label labels[] = {
        {"R max", QRect(QPoint(35, 7), QPoint(63, 14))},    {"R x", QRect(QPoint(43, 89), QPoint(57, 96))},
        {"R e", QRect(QPoint(43, 133), QPoint(56, 140))},   {"F 1", QRect(QPoint(136, 149), QPoint(147, 157))},
        {"F s", QRect(QPoint(171, 149), QPoint(182, 157))}, {"F 2", QRect(QPoint(206, 149), QPoint(219, 157))},
    };
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    for (const Label& label : labels) {
        const QString text = QString::fromLatin1(label.text);
        const QRect ink = InkBounds(text, font);
        const int left = label.box.left() + (label.box.width() - ink.width()) / 2;
        const int top = label.box.top() + (label.box.height() - ink.height() + 1) / 2;
        painter.drawText(QPoint(left - ink.left(), top - ink.top()), text);
    }
}

std::vector<unsigned char> EncodeJpeg(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(rgb.width());
    info.image_height = static_cast<JDIMENSION>(rgb.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, kQuality, TRUE);
    // Full-resolution colour keeps the thin red line from bleeding into its neighbours.
    for (int component = 0; component < info.num_components; ++component) {
        info.comp_info[component].h_samp_factor = 1;
        info.comp_info[component].v_samp_factor = 1;
    }
    info.dct_method = JDCT_ISLOW;
    info.write_JFIF_header = TRUE;
    info.JFIF_major_version = 1;
    info.JFIF_minor_version = 1;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<unsigned char> bytes(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return bytes;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FONT_FILE OUTPUT_JPEG\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    const int fontId = QFontDatabase::addApplicationFont(QString::fromLocal8Bit(argv[1]));
    if (fontId < 0) {
        std::fprintf(stderr, "%s: cannot load the font file %s\n", argv[0], argv[1]);
        return 1;
    }
    QFont font(QFontDatabase::applicationFontFamilies(fontId).value(0));
    font.setPixelSize(11);
    font.setHintingPreference(QFont::PreferFullHinting);

    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        // Keeps the right and bottom margins white whatever the pen does near them.
        painter.setClipRect(QRect(QPoint(0, 0), QPoint(321, 157)));
        DrawCurve(painter);
        DrawLevelsAndFrequencies(painter);
        DrawLabels(painter, font);
    }

    const std::vector<unsigned char> jpeg = EncodeJpeg(picture);
    std::ofstream file(argv[2], std::ios::binary);
    file.write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
    file.close();
    if (!file) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}

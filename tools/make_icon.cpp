// Writes the program's icon from the pixel map below: a 32 x 32, 4-bit .ico with its
// transparency mask, and PNG renderings at 32 pixels and enlarged eight times.
#include <QImage>

#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 32;

// The Windows order of the 16 VGA colours, as red, green, blue.
constexpr std::array<std::array<std::uint8_t, 3>, 16> kVgaPalette = {{
    {0, 0, 0},
    {128, 0, 0},
    {0, 128, 0},
    {128, 128, 0},
    {0, 0, 128},
    {128, 0, 128},
    {0, 128, 128},
    {192, 192, 192},
    {128, 128, 128},
    {255, 0, 0},
    {0, 255, 0},
    {255, 255, 0},
    {0, 0, 255},
    {255, 0, 255},
    {0, 255, 255},
    {255, 255, 255},
}};

// A loudspeaker driver seen from the side: magnet and basket at the left, the cone's rim
// at the right. "." transparent, K black, G bright green, L light grey, D dark grey, W white.
constexpr std::array<const char*, kSize> kPixels = {
    "................................", ".......................KKKK.....", ".......................KLLK.....",
    "......................KWLLDK....", ".....................KWWLLDK....", "...................KKKWWLLDK....",
    "..................KGGKWWLLDK....", "................KKGGKWWWLLDDK...", "..............KKGGGGKWWWLLDDK...",
    ".............KGGGGGGKWWWLLDDK...", ".KKKKKKKK..KKGGGGGGGKWWWLLDDK...", ".KGGGGGGKKKGGGGGGGGGKWWWLLDDK...",
    ".KGGGGGGKGGGGGGGGGGGKWWWLLDDK...", ".KGGGGGGKGGGGGGGGGGGKWWWLLDDK...", ".KGGGGGGKGGGGGGGGGGGKWWWLLDDK...",
    ".KGGGGGGKGGGGGGGGGGGKWWWLLDDK...", ".KGGGGGGKGGGGGGGGGGGKWWWLLDDK...", ".KGGGGGGKGGGGGGGGGGGKWWWLLDDK...",
    ".KGGGGGGKGGGGGGGGGGGKWWWLLDDK...", ".KGGGGGGKGGGGGGGGGGGKWWWLLDDK...", ".KGGGGGGKKKGGGGGGGGGKWWWLLDDK...",
    ".KKKKKKKK..KKGGGGGGGKWWWLLDDK...", ".............KGGGGGGKWWWLLDDK...", "..............KKGGGGKWWWLLDDK...",
    "................KKGGKWWWLLDDK...", "..................KGGKWWLLDK....", "...................KKKWWLLDK....",
    ".....................KWWLLDK....", "......................KWLLDK....", ".......................KLLK.....",
    ".......................KKKK.....", "................................",
};

// Palette index of a pixel; transparent pixels keep index 0 under a set mask bit.
int PaletteIndex(char pixel) {
    switch (pixel) {
    case 'K': return 0;
    case 'L': return 7;
    case 'D': return 8;
    case 'G': return 10;
    case 'W': return 15;
    default: return 0;
    }
}

bool IsTransparent(char pixel) { return pixel == '.'; }

void PutU16(std::vector<std::uint8_t>& out, std::uint16_t value) {
    out.push_back(value & 0xFF);
    out.push_back(value >> 8);
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) out.push_back((value >> shift) & 0xFF);
}

// One icon image: icon directory, its entry, then a bottom-up 4-bit DIB whose height counts
// the colour (XOR) bitmap and the 1-bit AND mask together.
std::vector<std::uint8_t> IcoFile() {
    constexpr std::uint32_t kHeaderSize = 40;
    constexpr std::uint32_t kPaletteSize = 16 * 4;
    constexpr std::uint32_t kXorRowBytes = kSize / 2;
    constexpr std::uint32_t kAndRowBytes = 4;  // 32 bits, already a multiple of four bytes
    constexpr std::uint32_t kBitsSize = kSize * (kXorRowBytes + kAndRowBytes);
    constexpr std::uint32_t kImageSize = kHeaderSize + kPaletteSize + kBitsSize;
    constexpr std::uint32_t kImageOffset = 6 + 16;

    std::vector<std::uint8_t> out;
    PutU16(out, 0);  // reserved
    PutU16(out, 1);  // icon
    PutU16(out, 1);  // one image
    out.push_back(kSize);
    out.push_back(kSize);
    out.push_back(16);  // colours
    out.push_back(0);
    PutU16(out, 1);  // planes
    PutU16(out, 4);  // bits per pixel
    PutU32(out, kImageSize);
    PutU32(out, kImageOffset);

    PutU32(out, kHeaderSize);
    PutU32(out, kSize);
    PutU32(out, 2 * kSize);
    PutU16(out, 1);
    PutU16(out, 4);
    PutU32(out, 0);  // uncompressed
    PutU32(out, kBitsSize);
    PutU32(out, 0);
    PutU32(out, 0);
    PutU32(out, 16);
    PutU32(out, 0);
    for (const auto& [red, green, blue] : kVgaPalette) {
        out.insert(out.end(), {blue, green, red, 0});
    }
    for (int y = kSize - 1; y >= 0; --y) {
        for (int x = 0; x < kSize; x += 2) {
            const char* row = kPixels[y];
            out.push_back(static_cast<std::uint8_t>(PaletteIndex(row[x]) << 4 | PaletteIndex(row[x + 1])));
        }
    }
    for (int y = kSize - 1; y >= 0; --y) {
        std::uint32_t bits = 0;
        for (int x = 0; x < kSize; ++x) {
            if (IsTransparent(kPixels[y][x])) bits |= 0x80000000u >> x;
        }
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back((bits >> shift) & 0xFF);
    }
    return out;
}

QImage Rendering() {
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const char pixel = kPixels[y][x];
            const auto& [red, green, blue] = kVgaPalette[PaletteIndex(pixel)];
            image.setPixel(x, y, IsTransparent(pixel) ? qRgba(0, 0, 0, 0) : qRgb(red, green, blue));
        }
    }
    return image;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_DIRECTORY\n", argv[0]);
        return 2;
    }
    const std::string directory = argv[1];

    const std::vector<std::uint8_t> ico = IcoFile();
    std::ofstream file(directory + "/parvek_04.ico", std::ios::binary);
    file.write(reinterpret_cast<const char*>(ico.data()), static_cast<std::streamsize>(ico.size()));
    file.close();

    const QImage image = Rendering();
    const bool written = file.good() && image.save(QString::fromStdString(directory + "/parvek_04.png")) &&
                         image.scaled(8 * kSize, 8 * kSize, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                             .save(QString::fromStdString(directory + "/parvek_04_256.png"));
    if (!written) {
        std::fprintf(stderr, "%s: cannot write the icon files into %s\n", argv[0], directory.c_str());
        return 1;
    }
    return 0;
}

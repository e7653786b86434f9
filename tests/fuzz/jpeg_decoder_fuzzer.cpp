// The About picture's JPEG decoder on arbitrary bytes: it returns a null picture or a whole
// 8-bit RGB picture no larger than its bound, and never crashes, leaks, hangs or asks for memory
// beyond the fuzzer's limit.
#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "ui/about/jpeg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray jpeg(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QImage picture = ui::DecodeJpeg(jpeg);
    fuzz::Require(
        picture.isNull() || (picture.format() == QImage::Format_RGB888 && picture.width() > 0 && picture.height() > 0 &&
                             picture.width() <= ui::kLargestJpegSide && picture.height() <= ui::kLargestJpegSide),
        [&] {
            return "a picture of " + std::to_string(picture.width()) + "x" + std::to_string(picture.height()) +
                   " in format " + std::to_string(picture.format());
        });
    return 0;
}

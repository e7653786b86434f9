#include "jpeg_decoder.h"

#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

namespace ui {
namespace {

// Receives libjpeg's reports: every error, and every warning about corrupt data, jumps back
// to the setjmp of the guarded step that called libjpeg.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf resume;
};

[[noreturn]] void JumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->resume, 1); }

// Level -1 is a warning, which libjpeg only gives for damaged data; higher levels are traces.
void EmitMessage(j_common_ptr info, int level) {
    if (level < 0) JumpBack(info);
}

void DiscardMessage(j_common_ptr) {}

// The guarded steps hold only plain C data, so the jump back skips no destructor.

bool StartDecompress(jpeg_decompress_struct* info, ErrorManager* errors, const unsigned char* data,
                     unsigned long size) {
    if (setjmp(errors->resume) != 0) return false;
    jpeg_create_decompress(info);
    jpeg_mem_src(info, data, size);
    jpeg_read_header(info, TRUE);
    // Checked before libjpeg or we allocate anything for the picture.
    constexpr auto largest = static_cast<JDIMENSION>(kLargestJpegSide);
    if (info->image_width > largest || info->image_height > largest) return false;
    info->out_color_space = JCS_RGB;
    info->scale_num = 1;
    info->scale_denom = 1;
    jpeg_start_decompress(info);
    return info->output_components == 3;
}

bool ReadScanlines(jpeg_decompress_struct* info, ErrorManager* errors, unsigned char* pixels,
                   std::size_t bytesPerLine) {
    if (setjmp(errors->resume) != 0) return false;
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = pixels + info->output_scanline * bytesPerLine;
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

}  // namespace

QImage DecodeJpeg(const QByteArray& jpeg) {
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpBack;
    errors.base.emit_message = EmitMessage;
    errors.base.output_message = DiscardMessage;

    QImage picture;
    const auto* data = reinterpret_cast<const unsigned char*>(jpeg.constData());
    if (StartDecompress(&info, &errors, data, static_cast<unsigned long>(jpeg.size()))) {
        picture =
            QImage(static_cast<int>(info.output_width), static_cast<int>(info.output_height), QImage::Format_RGB888);
        if (picture.isNull() ||
            !ReadScanlines(&info, &errors, picture.bits(), static_cast<std::size_t>(picture.bytesPerLine()))) {
            picture = QImage();
        }
    }
    jpeg_destroy_decompress(&info);
    return picture;
}

}  // namespace ui

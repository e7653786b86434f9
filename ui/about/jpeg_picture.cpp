#include "jpeg_picture.h"

#include <QPainter>
#include <utility>

#include "jpeg_decoder.h"

namespace ui {

JpegPicture::JpegPicture(QByteArray jpeg, QWidget* parent) : QWidget(parent), jpeg_(std::move(jpeg)) {}

// Damaged data decodes to a null image once, and the control then stays empty.
void JpegPicture::paintEvent(QPaintEvent*) {
    if (decodeCount_ == 0) {
        picture_ = DecodeJpeg(jpeg_);
        ++decodeCount_;
    }
    if (picture_.isNull()) return;
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), picture_);
}

}  // namespace ui

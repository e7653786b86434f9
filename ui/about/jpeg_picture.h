// The About page's picture control: holds a JPEG file, decodes it on the first paint and shows
// it at its own size from the control's top-left corner, clipped to the control.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>

namespace ui {

class JpegPicture : public QWidget {
    Q_OBJECT

public:
    explicit JpegPicture(QByteArray jpeg, QWidget* parent = nullptr);

    // How often the JPEG data went through the decoder: 0 before the first paint, 1 after.
    int decodeCount() const { return decodeCount_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QByteArray jpeg_;
    QImage picture_;
    int decodeCount_ = 0;
};

}  // namespace ui

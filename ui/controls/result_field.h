// A result field: a display-only sunken panel that shows one line of text, cut at its inner edge,
// with a menu that copies its text or every field of its page.
#pragma once

#include <QString>
#include <QWidget>

namespace ui {

class ResultField : public QWidget {
    Q_OBJECT

public:
    explicit ResultField(QWidget* parent = nullptr);

    const QString& Caption() const { return caption_; }
    void SetCaption(const QString& caption);

    // The rectangle inside the edge and the bevel, where the text is drawn and cut.
    QRect TextArea() const;

    // clMoneyGreen, the face colour.
    static constexpr QColor kFaceColor{192, 220, 192};

    // Opens the copy menu at a point of the screen: "Копировать" copies the caption as shown,
    // "Копировать все" every field of the page (PageFieldsText). The menu closes itself.
    void ShowCopyMenu(const QPoint& globalPosition);

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QString caption_;
};

}  // namespace ui

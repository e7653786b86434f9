#include "notice_box.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTextDocument>
#include <QTextOption>

#include <cmath>

#include "application_title.h"
#include "modal_box.h"
#include "ui/text/utf16_character.h"
#include "ui/text/visible_text.h"

namespace ui {

namespace {

// The box is measured in dialog units of its font, as message boxes are: a quarter of the
// average character width across, an eighth of the line height down.
constexpr int kMarginAcross = 8;
constexpr int kMarginDown = 8;
constexpr int kSpacingDown = 10;
constexpr int kButtonWidth = 50;
constexpr int kButtonHeight = 14;

// The text as a label caption draws it: "&x" shows x underlined, "&&" shows "&", a final "&"
// shows nothing. Every character of the user's text is escaped, so none of it is ever markup.
QString CaptionHtml(const QString& text) {
    QString html;
    for (qsizetype i = 0; i < text.size(); ++i) {
        bool underline = false;
        if (text[i] == u'&') {
            if (++i == text.size()) break;
            underline = text[i] != u'&';
        }
        const qsizetype length = Utf16CharacterLength(text, i);
        const QString character = text.mid(i, length).toHtmlEscaped();
        i += length - 1;
        html += underline ? QStringLiteral("<u>") + character + QStringLiteral("</u>") : character;
    }
    return html;
}

// The lines, each with its hidden characters as codes and drawn as a caption, one under another.
QString CaptionRichText(const QStringList& lines) {
    QStringList html;
    for (const QString& line : lines) html << CaptionHtml(WithHiddenCharactersShown(line));
    return QStringLiteral("<p style=\"white-space:pre-wrap\">") + html.join(QStringLiteral("<br>")) +
           QStringLiteral("</p>");
}

// Width and height of the text wrapped at word boundaries in the given width; a word wider
// than that keeps its full width.
QSize WrappedTextSize(const QString& richText, const QFont& font, int width) {
    QTextDocument document;
    document.setDefaultFont(font);
    document.setDocumentMargin(0);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(option);
    document.setHtml(richText);
    document.setTextWidth(width);
    return {static_cast<int>(std::ceil(document.idealWidth())), static_cast<int>(std::ceil(document.size().height()))};
}

class NoticeBox final : public QDialog {
public:
    NoticeBox(const QStringList& lines, QWidget* owner)
        : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                             Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
        setWindowTitle(ApplicationTitle());
        setFont(QApplication::font("QMessageBoxLabel"));

        const QFontMetrics metrics(font());
        const int unitAcross =
            metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 52;
        const int unitDown = metrics.height();
        const auto across = [unitAcross](int units) { return units * unitAcross / 4; };
        const auto down = [unitDown](int units) { return units * unitDown / 8; };

        const QScreen* screen = owner != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
        const QRect screenArea = screen != nullptr ? screen->geometry() : QRect(0, 0, 640, 480);
        const QRect freeArea = screen != nullptr ? screen->availableGeometry() : screenArea;

        auto* label = new QLabel(this);
        label->setTextFormat(Qt::RichText);
        label->setWordWrap(true);
        label->setText(CaptionRichText(lines));
        const QSize textSize = WrappedTextSize(label->text(), font(), screenArea.width() / 2);

        auto* button = new QPushButton(QStringLiteral("OK"), this);
        button->setDefault(true);
        connect(button, &QPushButton::clicked, this, &QDialog::accept);
        const QSize buttonSize(across(kButtonWidth), down(kButtonHeight));

        // The box with its frame never outgrows the free part of the screen, so its button stays
        // in reach; a text too large for that scrolls.
        const int frameWidth = style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth);
        const QSize textRoom(freeArea.width() - 2 * frameWidth - 2 * across(kMarginAcross),
                             freeArea.height() - 2 * frameWidth - style()->pixelMetric(QStyle::PM_TitleBarHeight) -
                                 2 * down(kMarginDown) - down(kSpacingDown) - buttonSize.height());
        QWidget* textArea = label;
        QSize shownSize = textSize;
        if (textSize.width() > textRoom.width() || textSize.height() > textRoom.height()) {
            auto* scrollArea = new QScrollArea(this);
            scrollArea->setFrameShape(QFrame::NoFrame);
            label->setFixedSize(textSize);
            scrollArea->setWidget(label);
            // A scroll bar along one edge takes its width from the other direction.
            const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            shownSize = QSize(textSize.width() + (textSize.height() > textRoom.height() ? bar : 0),
                              textSize.height() + (textSize.width() > textRoom.width() ? bar : 0))
                            .boundedTo(textRoom)
                            .expandedTo(QSize(0, 0));
            textArea = scrollArea;
        }

        const int clientWidth = std::max(shownSize.width(), buttonSize.width()) + 2 * across(kMarginAcross);
        const int buttonTop = down(kMarginDown) + shownSize.height() + down(kSpacingDown);
        textArea->setGeometry(QRect(QPoint(across(kMarginAcross), down(kMarginDown)), shownSize));
        button->setGeometry(QRect(QPoint((clientWidth - buttonSize.width()) / 2, buttonTop), buttonSize));
        setFixedSize(clientWidth, buttonTop + buttonSize.height() + down(kMarginDown));
        button->setFocus();
    }

protected:
    void showEvent(QShowEvent* event) override {
        QDialog::showEvent(event);
        CentreOnScreen(*this);
    }
};

}  // namespace

void ShowNotice(const QString& text) { ShowNotice(QStringList{text}); }

void ShowNotice(const QStringList& lines) {
    FocusReturn focusReturn;
    NoticeBox box(lines, BoxOwner());
    box.exec();
}

}  // namespace ui

/*
 * Paints a sunken one-line panel and presents its text to screen readers and the clipboard. The
 * caption is the state they share: SetCaption replaces it and announces the change, paintEvent
 * draws it, and the accessible object reads it from the widget at each query. TextArea gives the
 * painting, the character rectangles and the menu position one common inner rectangle. The first
 * field constructed installs the factory through which Qt obtains the accessible object.
 */
#include "result_field.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <qdrawutil.h>

#include "page_fields_text.h"

namespace ui {

namespace {
// Together these inset the text by 3 pixels a side: a field of 89 by 25 leaves 83 by 19.
constexpr int kSunkenEdgeWidth = 2;
constexpr int kBevelWidth = 1;

// Announces the field's label as its name and its caption as its value and text, so a screen
// reader can read both, and offers the copy menu as the field's show-menu action.
class ResultFieldAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ResultFieldAccessible(ResultField* field) : QAccessibleWidget(field, QAccessible::StaticText) {}

    QStringList actionNames() const override {
        return QAccessibleWidget::actionNames() << QAccessibleActionInterface::showMenuAction();
    }
    void doAction(const QString& actionName) override {
        if (actionName != QAccessibleActionInterface::showMenuAction()) return QAccessibleWidget::doAction(actionName);
        ResultField* field = static_cast<ResultField*>(widget());
        // An accessibility action brings no mouse position, so the menu opens at the lower left
        // corner of the text.
        field->ShowCopyMenu(field->mapToGlobal(field->TextArea().bottomLeft()));
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return Caption();
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The second base class lies at another address than the object itself, so the cast must
        // come before the conversion to void*.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The end offset is exclusive: 1 to 4 gives the three characters at 1, 2 and 3.
    QString text(int startOffset, int endOffset) const override {
        return Caption().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(Caption().size()); }
    // The left edge is the width of all the text before the offset; in "12,5" offset 2 starts
    // where "12" ends. An offset outside the text gives an empty rectangle.
    QRect characterRect(int offset) const override {
        const ResultField* field = Field();
        if (offset < 0 || offset >= Caption().size()) return {};
        const QFontMetrics metrics(field->font());
        const QRect area = field->TextArea();
        const int left = metrics.horizontalAdvance(Caption().left(offset));
        const QRect local(area.left() + left, area.top(), metrics.horizontalAdvance(Caption().at(offset)),
                          metrics.height());
        return QRect(field->mapToGlobal(local.topLeft()), local.size());
    }
    // Finds the first character whose right edge lies beyond the point; only x counts. With
    // characters 7 pixels wide, x 10 gives offset 1, any x left of the text gives 0, and one past
    // its end gives -1.
    int offsetAtPoint(const QPoint& point) const override {
        const ResultField* field = Field();
        const int x = field->mapFromGlobal(point).x() - field->TextArea().left();
        const QFontMetrics metrics(field->font());
        for (int i = 0; i < Caption().size(); ++i) {
            if (metrics.horizontalAdvance(Caption().left(i + 1)) > x) return i;
        }
        return -1;
    }
    // The text cannot be selected and has no caret.
    void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    void scrollToSubstring(int, int) override {}
    // Reports the whole text as a single run without attributes.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    const ResultField* Field() const { return static_cast<const ResultField*>(widget()); }
    const QString& Caption() const { return Field()->Caption(); }
};

QAccessibleInterface* CreateAccessible(const QString& className, QObject* object) {
    // Qt offers objects of other classes to this factory too; null leaves them to the other
    // factories. The name compared includes the namespace.
    if (className == QLatin1String(ResultField::staticMetaObject.className())) {
        return new ResultFieldAccessible(static_cast<ResultField*>(object));
    }
    return nullptr;
}
}  // namespace

ResultField::ResultField(QWidget* parent) : QWidget(parent) {
    // A function-local static is initialised once, so further fields do not install the factory
    // again.
    static const bool factoryInstalled = (QAccessible::installFactory(CreateAccessible), true);
    Q_UNUSED(factoryInstalled);
    setFocusPolicy(Qt::NoFocus);
    // Qt no longer clears the background, so paintEvent has to cover the whole rectangle: edge,
    // bevel and face.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ResultField::SetCaption(const QString& caption) {
    if (caption == caption_) return;
    // The event takes the old text, so it is built before the assignment; it is sent afterwards,
    // so that a reader asking back gets the new text.
    QAccessibleTextUpdateEvent event(this, 0, caption_, caption);
    caption_ = caption;
    update();
    QAccessible::updateAccessibility(&event);
}

void ResultField::ShowCopyMenu(const QPoint& globalPosition) {
    // popup() returns at once, so the menu must outlive this call; it is deleted on closing, or
    // with the field if that goes first.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QAction* copy = menu->addAction(QStringLiteral("Копировать"), this,
                                    [this] { QGuiApplication::clipboard()->setText(caption_); });
    // An empty field would only empty the clipboard.
    copy->setEnabled(!caption_.isEmpty());
    if (const QWidget* page = parentWidget()) {
        // The fields are read when the item is chosen, not when the menu opens.
        menu->addAction(QStringLiteral("Копировать все"), this,
                        [page] { QGuiApplication::clipboard()->setText(PageFieldsText(*page)); });
    }
    menu->popup(globalPosition);
}

void ResultField::contextMenuEvent(QContextMenuEvent* event) {
    ShowCopyMenu(event->globalPos());
    event->accept();
}

QRect ResultField::TextArea() const {
    const int inset = kSunkenEdgeWidth + kBevelWidth;
    return rect().adjusted(inset, inset, -inset, -inset);
}

void ResultField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette& colors = palette();
    qDrawWinPanel(&painter, rect(), colors, true);

    const QRect bevel = rect().adjusted(kSunkenEdgeWidth, kSunkenEdgeWidth, -kSunkenEdgeWidth, -kSunkenEdgeWidth);
    painter.setPen(colors.color(QPalette::Light));
    painter.drawLine(bevel.topLeft(), bevel.topRight());
    painter.drawLine(bevel.topLeft(), bevel.bottomLeft());
    // Drawn after the light lines, so the two corners they share come out dark.
    painter.setPen(colors.color(QPalette::Dark));
    painter.drawLine(bevel.bottomLeft(), bevel.bottomRight());
    painter.drawLine(bevel.topRight(), bevel.bottomRight());

    const QRect area = TextArea();
    painter.fillRect(area, kFaceColor);
    painter.setClipRect(area);
    painter.setPen(colors.color(QPalette::WindowText));
    // One line from the left edge of the area, centred on the font's line height, cut at the right;
    // a number reads left to right in every locale, so "-2,5" keeps its minus first.
    painter.setLayoutDirection(Qt::LeftToRight);
    const int lineHeight = QFontMetrics(font()).height();
    const int top = area.top() + (area.height() - lineHeight) / 2;
    // drawText takes the baseline, hence the ascent. In an area 19 high, a line height of 13
    // leaves 3 pixels above the line.
    painter.drawText(QPoint(area.left(), top + QFontMetrics(font()).ascent()), caption_);
}

}  // namespace ui

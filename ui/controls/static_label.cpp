/*
 * Sets a QLabel up to show its caption literally, with no margin, indent, selection or focus.
 */
#include "static_label.h"

namespace ui {

StaticLabel::StaticLabel(const QString& caption, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setFocusPolicy(Qt::NoFocus);
    setMargin(0);
    setIndent(0);
    setText(caption);
}

}  // namespace ui

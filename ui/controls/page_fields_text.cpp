/*
 * Gathers the input and result fields that are direct children of a page, sorts them by position
 * and writes one tab-separated row for each.
 */
#include "page_fields_text.h"

#include <QList>
#include <QWidget>

#include <algorithm>

#include "input_field.h"
#include "result_field.h"

namespace ui {

namespace {
QString OneCell(QString text) {
    // Each character is replaced on its own, so a "\r\n" pair becomes two blanks.
    for (const char16_t breaking :
         {u'\t', u'\n', u'\r', char16_t(QChar::LineSeparator), char16_t(QChar::ParagraphSeparator)}) {
        text.replace(breaking, u' ');
    }
    return text;
}
}  // namespace

QString PageFieldsText(const QWidget& page) {
    QList<const QWidget*> fields;
    for (const QWidget* child : page.findChildren<const QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<const InputField*>(child) || qobject_cast<const ResultField*>(child)) fields << child;
    }
    // Rows compare by exact y first, so a field at y 48 precedes one at y 49 whatever their x.
    std::stable_sort(fields.begin(), fields.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });

    QString text;
    for (const QWidget* field : fields) {
        const auto* input = qobject_cast<const InputField*>(field);
        // The filter above admits two classes only, so a field that is not an input is a result
        // field.
        const QString shown = input ? input->text() : static_cast<const ResultField*>(field)->Caption();
        text += OneCell(field->accessibleName()) + u'\t' + OneCell(shown) + u'\n';
    }
    return text;
}

}  // namespace ui

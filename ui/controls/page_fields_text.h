// Every field of a page as text for a spreadsheet: one line a field, in the order of the page,
// each its label, a tab and the field's text.
#pragma once

#include <QString>

class QWidget;

namespace ui {

// The input and result fields on the page, top to bottom and left to right; a field's label is its
// accessible name. A tab or line break inside a field's text becomes a blank, so that every field
// stays one row of two cells.
QString PageFieldsText(const QWidget& page);

}  // namespace ui

// The modal notice box: a text under the application title with one "OK" button.
#pragma once

#include <QString>
#include <QStringList>

namespace ui {

// Shows the text (plain text, never markup; "&" underlines the next character, "&&" shows one "&";
// hidden characters written as their codes) and returns when the user has closed the box, the focus
// back where it was. A text too large for the screen scrolls inside the box.
void ShowNotice(const QString& text);

// Shows the lines as ShowNotice shows a text, one under another: the program's own sentences, such
// as the warnings of a reading.
void ShowNotice(const QStringList& lines);

}  // namespace ui

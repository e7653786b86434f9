// RichEdit1 of the About page: the program's fifteen lines about itself, in the page's font,
// wrapped between words, disabled for good: no border, no scroll bars, no focus, no selection.
#pragma once

#include <QPlainTextEdit>
#include <QStringList>

namespace ui {

// The fifteen lines, leading blanks included; each is one paragraph.
QStringList AboutTextLines();

class AboutText : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit AboutText(QWidget* parent = nullptr);
};

}  // namespace ui

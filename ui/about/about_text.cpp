/*
 * Fills a plain-text box with fixed lines, one paragraph a line, then turns off its ways of taking
 * input and keeps its normal colours although it is disabled.
 */
#include "about_text.h"

#include <QPalette>
#include <QTextOption>

namespace ui {

QStringList AboutTextLines() {
    return {
        QStringLiteral("   Parvek- Калькулятор для расчета эквивалентного объема "),
        QStringLiteral("и добротности динамиков."),
        QStringLiteral("   Формулы взяты из программы \"Калькулятор\" Автора"),
        QStringLiteral("Программы и из книги Автора Книги под названием"),
        QStringLiteral("\"Справочник\" (надеюсь, они не в обиде) ."),
        QStringLiteral("   Как и раньше в программе присутствует \"засада\" с точками и "),
        QStringLiteral("запятыми :"),
        QStringLiteral("   Знак между числами надо ставить тот, который используется"),
        QStringLiteral("в \"Windows\".Посмотреть (а лучше поменять ) его можно его"),
        QStringLiteral("можно в \"Панель управления/Языки и стандарты/Числа\"."),
        QStringLiteral("   По умолчанию используется ЗАПЯТАЯ , а не ТОЧКА ."),
        QString(),
        QString(),
        QStringLiteral("    Автор Имя . 30.10.01."),
        QStringLiteral("   Доработан 21.01.04."),
    };
}

AboutText::AboutText(QWidget* parent) : QPlainTextEdit(parent) {
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WordWrap);
    document()->setDocumentMargin(1);
    // Fifteen strings joined by fourteen newlines; the two null ones come out as blank paragraphs
    // before the closing lines.
    setPlainText(AboutTextLines().join(QLatin1Char('\n')));

    setReadOnly(true);
    setUndoRedoEnabled(false);
    // Must follow setReadOnly, which sets these flags itself and would leave the text selectable
    // by mouse.
    setTextInteractionFlags(Qt::NoTextInteraction);
    setContextMenuPolicy(Qt::NoContextMenu);
    setFocusPolicy(Qt::NoFocus);
    // The text area is the viewport, a child widget with its own I-beam cursor, so a cursor set on
    // the box would not show there.
    viewport()->setCursor(Qt::ArrowCursor);
    setEnabled(false);

    // Disabled, yet drawn like an enabled box: window-text colour on the clWindow background.
    QPalette colours = palette();
    // A disabled widget paints from the Disabled colour group, so the Active colours are copied
    // into it for these two roles.
    for (const QPalette::ColorRole role : {QPalette::Text, QPalette::Base}) {
        colours.setColor(QPalette::Disabled, role, colours.color(QPalette::Active, role));
    }
    setPalette(colours);
}

}  // namespace ui

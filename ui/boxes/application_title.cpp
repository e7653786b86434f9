#include "application_title.h"

#include <QCoreApplication>
#include <QLocale>

#include <algorithm>

#include "ui/text/utf16_character.h"

namespace ui {

QString TitleFromExecutablePath(const QString& path) {
    const qsizetype lastSeparator = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    QString name = path.mid(lastSeparator + 1);
    const qsizetype firstStop = name.indexOf(u'.');
    if (firstStop >= 0) name.truncate(firstStop);
    if (name.isEmpty()) return name;

    // The first character stays as it is, a surrogate pair counting as one.
    const qsizetype firstLength = Utf16CharacterLength(name, 0);
    QString rest = name.mid(firstLength);
    // A name with nothing to lower, as the program's own, skips the locale's case mapping: every
    // locale's rules only differ for letters that the plain mapping changes too, and loading them
    // costs 176 KiB of resident memory at each start.
    if (!rest.isLower()) rest = QLocale::system().toLower(rest);
    return name.left(firstLength) + rest;
}

QString ApplicationTitle() {
    static const QString title = TitleFromExecutablePath(QCoreApplication::applicationFilePath());
    return title;
}

}  // namespace ui

#include "decimal_mark_source.h"

#include <QLocale>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include "calc/decimal_mark.h"

namespace platform {

QString SystemDecimalSeparator() {
#ifdef Q_OS_WIN
    // Qt keeps the system locale it read first; the user's settings may have changed since.
    // Room for one character and its terminator: a longer separator fails and gives ".".
    wchar_t separator[2];
    if (GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 2) == 0) return {};
    return QString::fromWCharArray(separator);
#else
    return QLocale::system().decimalPoint();
#endif
}

void LoadSystemDecimalMark() { calc::LoadDecimalMark(SystemDecimalSeparator().toStdString()); }

}  // namespace platform

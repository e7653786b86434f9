// Where the decimal mark comes from: the decimal separator of the user's locale as the platform
// reports it now.
#pragma once

#include <QString>

namespace platform {

// The separator text of the user's locale: on Windows the user's regional settings as they are
// now; elsewhere Qt's system locale (LC_ALL, LC_NUMERIC, LANG), whatever glibc has generated.
QString SystemDecimalSeparator();

// Sets the program's decimal mark from SystemDecimalSeparator().
void LoadSystemDecimalMark();

}  // namespace platform

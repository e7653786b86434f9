// The application title, derived once from the executable's file name.
#pragma once

#include <QString>

namespace ui {

// "…/Parvek_04" gives "Parvek_04", "C:\\x\\CALC.V2.EXE" gives "Calc": the name after the last
// "/" or "\", cut at its first ".", every letter after the first lower-cased.
QString TitleFromExecutablePath(const QString& path);

// The title of the running program; captions the notice box and the fault report. Fixed at the
// first call, which the application object makes as soon as it exists.
QString ApplicationTitle();

}  // namespace ui

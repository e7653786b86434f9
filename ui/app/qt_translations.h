// Qt's own texts (an input box's context menu, standard buttons) in the language of the user's
// locale; the program's own texts are Russian under every locale and need no translation.
#pragma once

#include <QLocale>

class QCoreApplication;

namespace ui {

// Installs Qt's "qtbase" translation for the locale from Qt's translations folder, when one
// exists; the translator lives as long as the application.
void LoadQtTranslations(QCoreApplication& application, const QLocale& locale = QLocale::system());

}  // namespace ui

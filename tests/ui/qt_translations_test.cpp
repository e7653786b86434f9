// Qt's own texts follow the user's locale once the application object exists: an input field's
// context menu and Qt's standard buttons, checked in fresh processes under several locales.
#include <QtTest>

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QMenu>

#include <cstdio>
#include <cstring>
#include <memory>

#include "ui/controls/input_field.h"
#include "ui/app/parvek_application.h"
#include "tests/support/program_run.h"

namespace {

constexpr char kPrintQtTexts[] = "--print-qt-texts";

// The visible words of a menu item or button: no mnemonic marker, no shortcut.
QString Words(QString text) { return text.section(u'\t', 0, 0).remove(u'&'); }

// What a user of this locale reads: the input field's context menu, then the standard buttons.
int PrintQtTexts(int argc, char** argv) {
    ui::ParvekApplication application(argc, argv);
    ui::InputField field;
    field.setText(QStringLiteral("12,5"));
    const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) texts << Words(action->text());
    }
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    for (const QAbstractButton* button : buttons.buttons()) texts << Words(button->text());
    std::fputs(texts.join(u'|').toUtf8().constData(), stdout);
    return 0;
}

}  // namespace

class QtTranslationsTest : public QObject {
    Q_OBJECT

private slots:
    void qtTextsFollowTheLocale_data() {
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("texts");
        // Qt's Russian file names the first two in full and keeps the Latin "OK".
        const QString russian = QStringLiteral(
            "Отменить действие|Повторить действие|Вырезать|Копировать|Вставить|"
            "Удалить|Выделить всё|OK|Отмена");
        const QString english = QStringLiteral("Undo|Redo|Cut|Copy|Paste|Delete|Select All|OK|Cancel");
        QTest::newRow("ru_RU") << ""
                               << "ru_RU.UTF-8" << russian;
        QTest::newRow("C") << "C"
                           << "" << english;
        QTest::newRow("C beats the language") << "C"
                                              << "ru_RU.UTF-8" << english;
        QTest::newRow("nothing set") << ""
                                     << "" << english;
        QTest::newRow("a language Qt has no texts for") << ""
                                                        << "xx_YY.UTF-8" << english;
    }

    void qtTextsFollowTheLocale() {
        QFETCH(QString, lcAll);
        QFETCH(QString, lang);
        QFETCH(QString, texts);
        test_support::EnvironmentChanges environment;
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
            environment.emplace_back(name, std::nullopt);
        if (!lcAll.isEmpty()) environment.emplace_back("LC_ALL", lcAll.toStdString());
        if (!lang.isEmpty()) environment.emplace_back("LANG", lang.toStdString());

        // Qt reads the locale environment once per process: ask a fresh one.
        const test_support::ProgramRun run = test_support::RunProgram(
            QCoreApplication::applicationFilePath().toStdString(), {kPrintQtTexts}, {}, environment);
        QCOMPARE(run.status, 0);
        QCOMPARE(QString::fromStdString(run.out), texts);
    }
};

int main(int argc, char* argv[]) {
    if (argc == 2 && std::strcmp(argv[1], kPrintQtTexts) == 0) return PrintQtTexts(argc, argv);
    QApplication application(argc, argv);
    QtTranslationsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "qt_translations_test.moc"

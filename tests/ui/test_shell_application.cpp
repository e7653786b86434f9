// The application object on the real window: a new decimal mark announced between two clicks, the
// event backstop under a handler that throws, and the system locale as Qt reads it.
#include <QtTest>

#include <cstdio>
#include <cstring>

#include "decimal_mark.h"
#include "decimal_mark_source.h"
#include "exceptions.h"
#include "input_field.h"
#include "main_window_fixture.h"
#include "page_control.h"
#include "parvek_application.h"
#include "program_run.h"
#include "push_button.h"
#include "result_field.h"

namespace {

// The application object with the user's regional settings under the test's control.
class TestApplication final : public ui::ParvekApplication {
public:
    using ParvekApplication::ParvekApplication;
    // What the application gets as the system's separator. A change takes effect only once a
    // LocaleChange event is delivered, which ChangeSeparator does.
    QString separator = QStringLiteral(",");

protected:
    QString CurrentDecimalSeparator() const override { return separator; }
};

// The cast holds because main creates a TestApplication before any test runs. It must not be
// called without one.
TestApplication& Application() { return static_cast<TestApplication&>(*QCoreApplication::instance()); }

// Announces new regional settings the way the platform does, and lets the event loop deliver it.
void ChangeSeparator(const QString& separator) {
    // Set before the event is posted, since handling the event reads it. The event queue owns the
    // posted event and deletes it, and processEvents delivers it before the function returns.
    Application().separator = separator;
    QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::LocaleChange));
    QCoreApplication::processEvents();
}

// A widget whose handlers throw, as a handler of ours would if it let a fault out.
class ThrowingWidget final : public QWidget {
public:
    // Counts every press, including the one that throws, because it is raised before the throw.
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent*) override {
        if (++presses == 1) throw calc::EOverflow();
    }
    // Reached by events of type QEvent::User, which QObject::event passes on to customEvent.
    void customEvent(QEvent*) override { throw std::runtime_error("Ошибка в обработчике"); }
};

constexpr char kPrintSeparator[] = "--print-system-decimal-separator";

}  // namespace

class ShellApplicationTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row. The decimal mark outlives a
    // test, and the first one ends with ".", so every test has to start again from ",".
    void init() { ChangeSeparator(QStringLiteral(",")); }

    void nextClickFollowsTheDecimalMarkOfAnnouncedSettings() {
        const auto window = ShowActiveWindow();
        QVERIFY(window);
        window->PageControl2->setCurrentWidget(window->TabSheet4);
        // The field is cleared first because keyClicks types into the text already there.
        const auto type = [&](ui::InputField* field, const QString& text) {
            field->clear();
            QTest::keyClicks(field, text);
        };
        type(window->Edit10, QStringLiteral("32"));
        type(window->Edit11, QStringLiteral("50"));
        type(window->Edit12, QStringLiteral("20,5"));
        QTest::mouseClick(window->BitBtn4, Qt::LeftButton);
        QCOMPARE(window->Panel10->Caption(), QStringLiteral("29,548828125"));

        // The fields keep their texts when the settings change, so Edit12 still holds "20,5",
        // which is no number once the mark is ".". The other two fields have no mark and stay
        // valid.
        ChangeSeparator(QStringLiteral("."));
        QCOMPARE(calc::DecimalMark(), '.');
        {
            BoxCatcher boxes;
            QTest::mouseClick(window->BitBtn4, Qt::LeftButton);
            QCOMPARE(boxes.texts, QStringList{QStringLiteral("Ошибка20,5")});
        }
        // The refused click leaves the former result in place, still written with the comma.
        QCOMPARE(window->Panel10->Caption(), QStringLiteral("29,548828125"));
        type(window->Edit12, QStringLiteral("20.5"));
        QTest::mouseClick(window->BitBtn4, Qt::LeftButton);
        QCOMPARE(window->Panel10->Caption(), QStringLiteral("29.548828125"));

        // A separator the mark cannot hold leaves ".".
        ChangeSeparator(QStringLiteral(","));
        // The step through "," matters: starting from ".", the check below would pass even if this
        // announcement were ignored. The mark is a single char, while this separator takes two
        // bytes in UTF-8.
        ChangeSeparator(QStringLiteral("٫"));
        QCOMPARE(calc::DecimalMark(), '.');
    }

    void exceptionLeavingAnEventHandlerIsReportedAndTheLoopGoesOn() {
        ThrowingWidget widget;
        widget.resize(100, 100);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));

        BoxCatcher boxes;
        // Has to be set up before the click that causes the warning. Qt Test fails the test if an
        // expected message never comes.
        QTest::ignoreMessage(QtWarningMsg, "Mouse event \"MousePress\" not accepted by receiving widget");
        QTest::mouseClick(&widget, Qt::LeftButton);
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Floating point overflow.")});
        // Only the first press throws, so this one adds no box and shows that the widget still
        // receives clicks.
        QTest::mouseClick(&widget, Qt::LeftButton);
        QCOMPARE(widget.presses, 2);

        // This exception leaves a handler called from the event loop with a posted event, not from
        // a simulated click. QTRY_COMPARE keeps the loop running until the second box is caught.
        QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
        QTRY_COMPARE(boxes.texts.size(), 2);
        QCOMPARE(boxes.texts.back(), QStringLiteral("Ошибка в обработчике."));

        // A timer that still fires shows that the loop goes on dispatching after both exceptions.
        bool timerRan = false;
        QTimer::singleShot(0, [&] { timerRan = true; });
        QTRY_VERIFY(timerRan);
    }

    void systemSeparatorFollowsTheLocaleEnvironment_data() {
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcNumeric");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("separator");
        QTest::newRow("Russian, not generated in glibc") << "" << "" << "ru_RU.UTF-8" << ",";
        QTest::newRow("English") << "" << "" << "en_US.UTF-8" << ".";
        QTest::newRow("numeric beats the language") << "" << "de_DE.UTF-8" << "en_US.UTF-8" << ",";
        QTest::newRow("all beats numeric") << "C" << "de_DE.UTF-8" << "ru_RU.UTF-8" << ".";
        QTest::newRow("nothing set") << "" << "" << "" << ".";
    }
    void systemSeparatorFollowsTheLocaleEnvironment() {
        QFETCH(QString, lcAll);
        QFETCH(QString, lcNumeric);
        QFETCH(QString, lang);
        QFETCH(QString, separator);
        test_support::EnvironmentChanges environment;
        // The inherited settings are removed first and the row's values appended after them, so
        // the later entry for a name has to win. An empty column leaves its variable unset.
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG", "LANGUAGE"}) environment.emplace_back(name, std::nullopt);
        if (!lcAll.isEmpty()) environment.emplace_back("LC_ALL", lcAll.toStdString());
        if (!lcNumeric.isEmpty()) environment.emplace_back("LC_NUMERIC", lcNumeric.toStdString());
        if (!lang.isEmpty()) environment.emplace_back("LANG", lang.toStdString());

        // Qt reads the locale environment once per process: ask a fresh one.
        const test_support::ProgramRun run =
            test_support::RunProgram(QCoreApplication::applicationFilePath().toStdString(), {kPrintSeparator}, {}, environment);
        QCOMPARE(run.status, 0);
        QCOMPARE(QString::fromStdString(run.out), separator);
    }
};

int main(int argc, char* argv[]) {
    // The child started by the locale test ends here, before any application object or window
    // exists. It prints the separator with no line break, as the parent compares the whole output.
    if (argc == 2 && std::strcmp(argv[1], kPrintSeparator) == 0) {
        std::fputs(platform::SystemDecimalSeparator().toUtf8().constData(), stdout);
        return 0;
    }
    // Must exist before the tests run, as Application() casts the instance to this type.
    TestApplication application(argc, argv);
    ShellApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_shell_application.moc"

// The application object on the real window: a new decimal mark announced between two clicks, the
// event backstop under a handler that throws, the system locale as Qt reads it, and the session bus.
#include <QtTest>

#include <cstdio>
#include <cstring>

#include "calc/decimal_mark.h"
#include "platform/decimal_mark_source.h"
#include "calc/exceptions.h"
#include "ui/boxes/fault_report.h"
#include "ui/controls/input_field.h"
#include "main_window_fixture.h"
#include "ui/controls/page_control.h"
#include "ui/app/parvek_application.h"
#include "tests/support/program_run.h"
#include "ui/controls/push_button.h"
#include "ui/controls/result_field.h"
#include "ui/app/session_bus.h"

namespace {

// The application object with the user's regional settings under the test's control.
class TestApplication final : public ui::ParvekApplication {
public:
    using ParvekApplication::ParvekApplication;
    QString separator = QStringLiteral(",");

protected:
    QString CurrentDecimalSeparator() const override { return separator; }
};

TestApplication& Application() { return static_cast<TestApplication&>(*QCoreApplication::instance()); }

// Announces new regional settings the way the platform does, and lets the event loop deliver it.
void ChangeSeparator(const QString& separator) {
    Application().separator = separator;
    QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::LocaleChange));
    QCoreApplication::processEvents();
}

// A widget whose handlers fail. The mouse handler reports at its own edge, as every handler of ours
// does: Qt keeps objects on the stack between notify() and a mouse handler that an exception would
// skip. The custom-event handler lets its exceptions out to the application's last net.
class ThrowingWidget final : public QWidget {
public:
    int presses = 0;
    int customEvents = 0;

protected:
    void mousePressEvent(QMouseEvent*) override {
        ui::RunHandler([this] {
            grabMouse();
            if (++presses == 1) throw calc::EOverflow();
            releaseMouse();
        });
    }
    void customEvent(QEvent*) override {
        if (++customEvents == 1) throw std::runtime_error("Ошибка в обработчике");
        throw calc::EZeroDivide();
    }
};

constexpr char kPrintSeparator[] = "--print-system-decimal-separator";

}  // namespace

class ShellApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void init() { ChangeSeparator(QStringLiteral(",")); }

    void nextClickFollowsTheDecimalMarkOfAnnouncedSettings() {
        const auto window = ShowActiveWindow();
        QVERIFY(window);
        window->PageControl2->setCurrentWidget(window->TabSheet4);
        const auto type = [&](ui::InputField* field, const QString& text) {
            field->clear();
            QTest::keyClicks(field, text);
        };
        type(window->Edit10, QStringLiteral("32"));
        type(window->Edit11, QStringLiteral("50"));
        type(window->Edit12, QStringLiteral("20,5"));
        QTest::mouseClick(window->BitBtn4, Qt::LeftButton);
        QCOMPARE(window->Panel10->Caption(), QStringLiteral("29,548828125"));

        ChangeSeparator(QStringLiteral("."));
        QCOMPARE(calc::DecimalMark(), ".");
        {
            BoxCatcher boxes;
            QTest::mouseClick(window->BitBtn4, Qt::LeftButton);
            QCOMPARE(boxes.texts, QStringList{QStringLiteral("Ошибка20,5")});
        }
        QCOMPARE(window->Panel10->Caption(), QStringLiteral("29,548828125"));
        type(window->Edit12, QStringLiteral("20.5"));
        QTest::mouseClick(window->BitBtn4, Qt::LeftButton);
        QCOMPARE(window->Panel10->Caption(), QStringLiteral("29.548828125"));

        // One character outside ASCII is a mark like any other, in what is typed and what is shown.
        ChangeSeparator(QStringLiteral("٫"));
        QCOMPARE(calc::DecimalMark(), "٫");
        window->Edit12->setText(QStringLiteral("20٫5"));  // beyond Latin-1, which QTest can type
        QTest::mouseClick(window->BitBtn4, Qt::LeftButton);
        QCOMPARE(window->Panel10->Caption(), QStringLiteral("29٫548828125"));

        // A separator longer than one character leaves ".".
        ChangeSeparator(QStringLiteral("٫٫"));
        QCOMPARE(calc::DecimalMark(), ".");
        ChangeSeparator(QStringLiteral("·"));
        ChangeSeparator(QString());
        QCOMPARE(calc::DecimalMark(), ".");
    }

    void exceptionLeavingAnEventHandlerIsReportedAndTheLoopGoesOn() {
        ThrowingWidget widget;
        widget.resize(100, 100);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));

        BoxCatcher boxes;
        QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
        QTRY_COMPARE(boxes.texts.size(), 1);
        QCOMPARE(boxes.texts.back(), QStringLiteral("Ошибка в обработчике."));
        QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
        QTRY_COMPARE(boxes.texts.size(), 2);
        QCOMPARE(boxes.texts.back(), QStringLiteral("Floating point division by zero."));

        // The report lets go of the mouse that the failed handler grabbed, so the next press arrives.
        QTest::mouseClick(&widget, Qt::LeftButton);
        QCOMPARE(boxes.texts.size(), 3);
        QCOMPARE(boxes.texts.back(), QStringLiteral("Floating point overflow."));
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
        QTest::mouseClick(&widget, Qt::LeftButton);
        QCOMPARE(widget.presses, 2);
        QCOMPARE(boxes.texts.size(), 3);

        bool timerRan = false;
        QTimer::singleShot(0, [&] { timerRan = true; });
        QTRY_VERIFY(timerRan);
    }

    void systemSeparatorFollowsTheLocaleEnvironment_data() {
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcNumeric");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("separator");
        QTest::newRow("Russian, not generated in glibc") << ""
                                                         << ""
                                                         << "ru_RU.UTF-8"
                                                         << ",";
        QTest::newRow("English") << ""
                                 << ""
                                 << "en_US.UTF-8"
                                 << ".";
        QTest::newRow("numeric beats the language") << ""
                                                    << "de_DE.UTF-8"
                                                    << "en_US.UTF-8"
                                                    << ",";
        QTest::newRow("all beats numeric") << "C"
                                           << "de_DE.UTF-8"
                                           << "ru_RU.UTF-8"
                                           << ".";
        QTest::newRow("nothing set") << ""
                                     << ""
                                     << ""
                                     << ".";
        QTest::newRow("Arabic, one character outside ASCII") << ""
                                                             << ""
                                                             << "ar_EG.UTF-8"
                                                             << "٫";
        QTest::newRow("Persian numbers, English language") << ""
                                                           << "fa_IR.UTF-8"
                                                           << "en_US.UTF-8"
                                                           << "٫";
    }
    void systemSeparatorFollowsTheLocaleEnvironment() {
        QFETCH(QString, lcAll);
        QFETCH(QString, lcNumeric);
        QFETCH(QString, lang);
        QFETCH(QString, separator);
        test_support::EnvironmentChanges environment;
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG", "LANGUAGE"})
            environment.emplace_back(name, std::nullopt);
        if (!lcAll.isEmpty()) environment.emplace_back("LC_ALL", lcAll.toStdString());
        if (!lcNumeric.isEmpty()) environment.emplace_back("LC_NUMERIC", lcNumeric.toStdString());
        if (!lang.isEmpty()) environment.emplace_back("LANG", lang.toStdString());

        // Qt reads the locale environment once per process: ask a fresh one.
        const test_support::ProgramRun run = test_support::RunProgram(
            QCoreApplication::applicationFilePath().toStdString(), {kPrintSeparator}, {}, environment);
        QCOMPARE(run.status, 0);
        // The separator as the platform reports it, then the mark the program takes from it.
        QCOMPARE(QString::fromStdString(run.out), separator + u'|' + separator);
    }

    void sessionBusAddressIsSetOnlyWhereTheSessionHasNone_data() {
        QTest::addColumn<QByteArray>("address");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("unset") << QByteArray() << QByteArray("disabled:");
        QTest::newRow("empty") << QByteArray("") << QByteArray("disabled:");
        QTest::newRow("the session's bus")
            << QByteArray("unix:path=/run/user/1000/bus") << QByteArray("unix:path=/run/user/1000/bus");
    }
    void sessionBusAddressIsSetOnlyWhereTheSessionHasNone() {
        QFETCH(QByteArray, address);
        QFETCH(QByteArray, expected);
        const QByteArray before = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        const bool wasSet = qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS");
        if (address.isNull()) {
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        } else {
            qputenv("DBUS_SESSION_BUS_ADDRESS", address);
        }
        ui::PreventSessionBusAutolaunch();
        const QByteArray after = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        if (wasSet) {
            qputenv("DBUS_SESSION_BUS_ADDRESS", before);
        } else {
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
        QCOMPARE(after, expected);
    }
};

int main(int argc, char* argv[]) {
    if (argc == 2 && std::strcmp(argv[1], kPrintSeparator) == 0) {
        platform::LoadSystemDecimalMark();
        std::printf("%s|%.*s", platform::SystemDecimalSeparator().toUtf8().constData(), int(calc::DecimalMark().size()),
                    calc::DecimalMark().data());
        return 0;
    }
    TestApplication application(argc, argv);
    ShellApplicationTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "shell_application_test.moc"

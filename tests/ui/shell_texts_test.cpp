// The shell's texts that need no window: the title from the executable's path and the start-up
// failure report.
#include <QtTest>

#include <stdexcept>

#include "ui/boxes/application_title.h"
#include "calc/exceptions.h"
#include "ui/app/startup_failure.h"

// Checks two kinds of text against fixed expectations: the window title cut out of an executable's
// path, and the report shown when start-up ends in an exception. The first two tests are tables:
// Qt Test runs each once for every row of the slot with the same name plus _data, and QFETCH reads
// the row's columns by name. The last test throws real exceptions and checks the class name and
// message read from them, the same pair that the report's table passes in by hand.
class ShellTextsTest : public QObject {
    Q_OBJECT

private slots:
    void titleIsTheFileNameBeforeItsFirstStop_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("own executable") << "/usr/bin/Parvek_04"
                                        << "Parvek_04";
        QTest::newRow("windows executable") << "C:\\Program Files\\Parvek_04.exe"
                                            << "Parvek_04";
        // The name is cut at the first stop, not the last: "CALC.V2.EXE" gives "CALC", and
        // lowering all but the first letter makes it "Calc".
        QTest::newRow("several stops") << "D:\\tools\\CALC.V2.EXE"
                                       << "Calc";
        QTest::newRow("already lower case") << "/opt/mycalc.exe"
                                            << "mycalc";
        QTest::newRow("renamed") << "/home/user/MY.CALC.EXE"
                                 << "My";
        // The directory has to go before the stop is looked for. Cutting "/srv/v1.2/PROG" at its
        // first stop would leave "/srv/v1" and the title "V1" or "v1" instead of "Prog".
        QTest::newRow("stop in a directory only") << "/srv/v1.2/PROG"
                                                  << "Prog";
        // Either separator ends a directory on any platform, and the last of them counts, here the
        // backslash before "BOX.EXE".
        QTest::newRow("both separators") << "/mnt/c\\apps/Tool\\BOX.EXE"
                                         << "Box";
        QTest::newRow("no directory") << "Parvek_04"
                                      << "Parvek_04";
        QTest::newRow("cyrillic lowered") << "/opt/ПАРВЕК.EXE"
                                          << "Парвек";
        // Only the letters after the first are lowered. The first is never raised, so "éCOLE"
        // keeps its small "é".
        QTest::newRow("first letter kept lower") << "/opt/éCOLE"
                                                 << "école";
        QTest::newRow("first letter kept upper") << "/opt/ÉCOLE.BIN"
                                                 << "École";
        QTest::newRow("digits and marks untouched") << "/opt/X_12-AB"
                                                    << "X_12-ab";
        // The first stop is the first character here, so nothing stands before it and the title is
        // empty.
        QTest::newRow("name starting with a stop") << "/opt/.hidden"
                                                   << "";
        QTest::newRow("path ending in a separator") << "/usr/bin/"
                                                    << "";
    }
    void titleIsTheFileNameBeforeItsFirstStop() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(ui::TitleFromExecutablePath(path), title);
    }

    void startupFailureNamesClassModuleAddressAndMessage_data() {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("message");
        QTest::addColumn<quintptr>("address");
        QTest::addColumn<QString>("text");
        QTest::newRow("fault") << "EZeroDivide"
                               << "Floating point division by zero" << quintptr(0)
                               << "Exception EZeroDivide in module Parvek_04 at 0000000000000000.\n"
                                  "Floating point division by zero.";
        // The address is padded to 16 upper-case hexadecimal digits, so 0x401A2B becomes
        // 0000000000401A2B. The message already ends in ".", and no second one is added.
        QTest::newRow("message with its stop")
            << "Exception"
            << "Done." << quintptr(0x401A2B) << "Exception Exception in module Parvek_04 at 0000000000401A2B.\nDone.";
        // Unlike the fault report, only a final "." counts here.
        QTest::newRow("question mark")
            << "std::runtime_error"
            << "Why?" << quintptr(0) << "Exception std::runtime_error in module Parvek_04 at 0000000000000000.\nWhy?.";
        QTest::newRow("comma") << "Exception"
                               << "a," << quintptr(0)
                               << "Exception Exception in module Parvek_04 at 0000000000000000.\na,.";
        // An empty message gets no stop either: the text ends right after the line break.
        QTest::newRow("no message") << "int"
                                    << "" << quintptr(0) << "Exception int in module Parvek_04 at 0000000000000000.\n";
    }
    void startupFailureNamesClassModuleAddressAndMessage() {
        QFETCH(QString, className);
        QFETCH(QString, message);
        QFETCH(quintptr, address);
        QFETCH(QString, text);
        QCOMPARE(ui::StartupFailureText({className, message}, QStringLiteral("Parvek_04"), address), text);
    }

    void startupFailureDescribesEveryKindOfException() {
        // The parameter is taken by value with its own type, so the throw raises exactly the type
        // passed in. The description is made inside the handler because an exception is current
        // only while it is being handled.
        const auto describe = [](auto thrown) {
            try {
                throw thrown;
            } catch (...) {
                return ui::DescribeCurrentException();
            }
        };
        const ui::ExceptionDescription fault = describe(calc::EZeroDivide());
        QCOMPARE(fault.className, QStringLiteral("EZeroDivide"));
        QCOMPARE(fault.message, QStringLiteral("Floating point division by zero"));

        const ui::ExceptionDescription conversion =
            describe(calc::EConvertError("'x' is not a valid floating point value"));
        QCOMPARE(conversion.className, QStringLiteral("EConvertError"));
        QCOMPARE(conversion.message, QStringLiteral("'x' is not a valid floating point value"));

        // The class name keeps its std:: here, while the calc exceptions above are named without
        // their namespace. The Cyrillic message also has to survive the conversion from the bytes
        // of what().
        const ui::ExceptionDescription standard = describe(std::runtime_error("Ошибка"));
        QCOMPARE(standard.className, QStringLiteral("std::runtime_error"));
        QCOMPARE(standard.message, QStringLiteral("Ошибка"));

        // An int has no what() to ask, so only its type is reported. This is the pair used in the
        // "no message" row.
        const ui::ExceptionDescription other = describe(42);
        QCOMPARE(other.className, QStringLiteral("int"));
        QVERIFY(other.message.isEmpty());
    }
};

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(ShellTextsTest)
#include "shell_texts_test.moc"

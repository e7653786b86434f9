// The window and parvek-calc side by side: the same values typed into the real window and given to
// the built program find the same result texts, the same notice and the same fault report, with
// the decimal mark each takes from the user's locale.
#include <QTest>

#include <string>
#include <vector>

#include "platform/decimal_mark_source.h"
#include "ui/controls/input_field.h"
#include "main_window_fixture.h"
#include "ui/controls/page_control.h"
#include "tests/support/program_run.h"
#include "ui/controls/push_button.h"
#include "ui/controls/result_field.h"

class CliAgreementTest : public QObject {
    Q_OBJECT

private:
    // What one run of the program left: its non-empty output lines, its whole error text and its
    // exit status.
    struct ProgramRun {
        QStringList lines;
        QString err;
        int status;
    };

    static ProgramRun RunParvekCalc(const QStringList& args) {
        std::vector<std::string> words;
        for (const QString& arg : args) words.push_back(arg.toStdString());
        // Output of "Sd", a tab, a value and a newline becomes one line: skipping empty parts
        // drops the piece after the last newline, which would otherwise never match the window's
        // list.
        const test_support::ProgramRun run = test_support::RunProgram(PARVEK_CALC, words);
        return {QString::fromStdString(run.out).split(u'\n', Qt::SkipEmptyParts), QString::fromStdString(run.err),
                run.status};
    }

private slots:
    void initTestCase() {
        ui::UseClassicStyle();
        // As both programs start: the mark from the locale the test runs under (LC_ALL=ru_RU.UTF-8).
        platform::LoadSystemDecimalMark();
        // The rows below depend on the comma: "100,5" has to be accepted and "20.5" refused. Under
        // another locale the test stops here instead of failing row by row.
        QCOMPARE(platform::SystemDecimalSeparator(), QStringLiteral(","));
    }

    void windowAndCommandLineShowTheSameTexts_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("panels");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("faultyKey");
        QTest::addColumn<int>("status");
        // The lists are matched by position: fields with values, and panels with keys, so Panel4
        // is compared with the program's Vas line. A change to one list needs the same change in
        // its partner.
        const QStringList massFields{"Edit1", "Edit2", "Edit3", "Edit4"};
        const QStringList massPanels{"Panel1", "Panel2", "Panel3", "Panel4", "Panel5"};
        const QStringList massKeys{"Sd", "Mms", "Mmd", "Vas", "Mair"};
        const QStringList qFields{"Edit5", "Edit6", "Edit7", "Edit8", "Edit9"};
        const QStringList qPanels{"Panel7", "Panel8", "Panel9"};
        const QStringList qKeys{"Qms", "Qes", "Qts"};
        QTest::newRow("Vas by added mass")
            << "vas-mass"
            << "BitBtn1" << massFields << QStringList{"100", "50", "10", "40"} << massPanels << massKeys << "" << 0;
        QTest::newRow("Rx") << "rx"
                            << "BitBtn2" << QStringList{"Edit5", "Edit6"} << QStringList{"40", "6"}
                            << QStringList{"Panel6"} << QStringList{"Rx"} << "" << 0;
        QTest::newRow("Q factors") << "q"
                                   << "BitBtn3" << qFields << QStringList{"40", "6", "32", "25", "41"} << qPanels
                                   << qKeys << "" << 0;
        QTest::newRow("Vas by box volume")
            << "vas-box"
            << "BitBtn4" << QStringList{"Edit10", "Edit11", "Edit12"} << QStringList{"32", "50", "20"}
            << QStringList{"Panel10"} << QStringList{"Vas"} << "" << 0;
        // Only the second value is faulty, as "100,5" is valid with a comma. Its blanks are passed
        // on unchanged to both sides. Status 2 goes with a refused input and the key of its field.
        QTest::newRow("input error with blanks") << "vas-mass"
                                                 << "BitBtn1" << massFields << QStringList{"100,5", " 1x ", "10", "40"}
                                                 << massPanels << massKeys << "Fs" << 2;
        QTest::newRow("input error, a period")
            << "vas-box"
            << "BitBtn4" << QStringList{"Edit10", "Edit11", "Edit12"} << QStringList{"32", "50", "20.5"}
            << QStringList{"Panel10"} << QStringList{"Vas"} << "Vb" << 2;
        // Status 3 goes with a fault during the calculation, which has no key to name. The results
        // found before the fault remain and are compared too.
        QTest::newRow("fault after one result")
            << "vas-mass"
            << "BitBtn1" << massFields << QStringList{"200", "50", "10", "50"} << massPanels << massKeys << "" << 3;
        QTest::newRow("fault after two results")
            << "q"
            << "BitBtn3" << qFields << QStringList{"0", "6", "32", "25", "41"} << qPanels << qKeys << "" << 3;
    }

    void windowAndCommandLineShowTheSameTexts() {
        QFETCH(QString, command);
        QFETCH(QString, button);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, values);
        QFETCH(QStringList, panels);
        QFETCH(QStringList, keys);
        QFETCH(QString, faultyKey);
        QFETCH(int, status);

        const std::unique_ptr<ui::TForm1> window = ShowActiveWindow();
        QVERIFY(window);
        // Has to come before the findChild calls, which return null for a control that has not
        // been created yet.
        ShowEveryPage(*window);
        auto* pushButton = window->findChild<ui::PushButton*>(button);
        // The button's parent is its page, which must be the current one again before keys and
        // clicks are sent to its controls.
        window->PageControl2->setCurrentWidget(pushButton->parentWidget());
        for (int i = 0; i < fields.size(); ++i)
            QTest::keyClicks(window->findChild<ui::InputField*>(fields[i]), values[i]);
        // In place before the click, so that it is there when the click brings up a notice.
        BoxCatcher boxes;
        QTest::mouseClick(pushButton, Qt::LeftButton);
        // A fresh window's result fields are blank until written.
        QStringList windowLines;
        for (int i = 0; i < panels.size(); ++i) {
            const QString caption = window->findChild<ui::ResultField*>(panels[i])->Caption();
            // Blank fields are left out because the program prints no line for a result it did not
            // reach; after a fault following one result, the list holds just the Sd line.
            if (!caption.isEmpty()) windowLines << keys[i] + u'\t' + caption;
        }
        // Ends the test on a mismatch, so the boxes.texts[0] below is read only when there is a
        // box.
        QCOMPARE(boxes.texts.size(), status == 0 ? 0 : 1);

        // The values follow the command in the order in which they were typed into the fields.
        const ProgramRun run = RunParvekCalc(QStringList{command} + values);
        QCOMPARE(run.lines, windowLines);
        QCOMPARE(run.status, status);
        // Standard error's first line holds the box's text; a line on the decimal mark may follow.
        const QString firstLine = run.err.left(run.err.indexOf(u'\n') + 1);
        // An empty faultyKey occurs with success as well as with a calculation fault, so the
        // status has to be tested first. For the key Fs the line reads "parvek-calc: Fs: " and
        // then the notice; for a calculation fault the notice follows the program's name directly.
        if (status == 0) QCOMPARE(run.err, QString());
        else if (faultyKey.isEmpty()) QCOMPARE(firstLine, QStringLiteral("parvek-calc: ") + boxes.texts[0] + u'\n');
        else
            QCOMPARE(firstLine,
                     QStringLiteral("parvek-calc: ") + faultyKey + QStringLiteral(": ") + boxes.texts[0] + u'\n');
    }
};

QTEST_MAIN(CliAgreementTest)
#include "cli_agreement_test.moc"

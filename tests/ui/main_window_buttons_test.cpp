// The four buttons of TForm1 running their calculations on the real window: the worked examples,
// an empty field, an input error, a floating-point fault, and a new decimal mark between clicks.
#include <QTest>

#include "calc/decimal_mark.h"
#include "ui/controls/input_field.h"
#include "main_window_fixture.h"
#include "ui/controls/page_control.h"
#include "ui/controls/push_button.h"
#include "ui/controls/result_field.h"

// Types texts into the fields, clicks a button and reads the result captions, all through Run and
// Captions, which find controls by object name. Every test starts on a new window with all pages
// built and the comma as decimal mark. A BoxCatcher has to exist before any click that may open a
// message box: it closes the box from a timer, and its list of texts shows both what was reported
// and that nothing was. Results from an earlier good run serve as the baseline for what a failed
// run may change.
class MainWindowButtonsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ui::TForm1> window_;

    // This lookup and the two below return null for an unknown name or a page not yet built; init
    // builds every page first so that the callers can use the pointer unchecked.
    ui::InputField* Field(const QString& name) const { return window_->findChild<ui::InputField*>(name); }
    ui::ResultField* Result(const QString& name) const { return window_->findChild<ui::ResultField*>(name); }
    ui::PushButton* Button(const QString& name) const { return window_->findChild<ui::PushButton*>(name); }

    // Shows the button's page, types each text into its field, and clicks the button.
    void Run(const QString& button, const QStringList& fields, const QStringList& texts) {
        // The button is a direct child of its page, so its parent is what the page control needs.
        // The controls have to be visible before they receive keys and clicks.
        window_->PageControl2->setCurrentWidget(Button(button)->parentWidget());
        for (int i = 0; i < fields.size(); ++i) {
            // A second Run on the same window would otherwise append to the text of the first.
            // Fields that are not listed keep what they had.
            Field(fields[i])->clear();
            QTest::keyClicks(Field(fields[i]), texts[i]);
        }
        QTest::mouseClick(Button(button), Qt::LeftButton);
    }
    QStringList Captions(const QStringList& results) const {
        QStringList captions;
        for (const QString& name : results) captions << Result(name)->Caption();
        return captions;
    }

private slots:
    void initTestCase() { ui::UseClassicStyle(); }

    void init() {
        calc::LoadDecimalMark(",");
        window_ = ShowActiveWindow();
        QVERIFY(window_);
        ShowEveryPage(*window_);
    }

    void cleanup() {
        window_.reset();
        // The decimal mark outlives the window. Putting it back here also works after a test that
        // failed halfway with the point still set.
        calc::LoadDecimalMark(",");
    }

    void buttonShowsTheWorkedExample_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QStringList>("captions");
        // Panel1 is 3.1415 * 0.05 * 0.05 = 0.00785375 for a diameter of 100 mm. Panel2 is 10 /
        // ((50 / 40)² - 1) = 10 / 0.5625 = 17.78, and Panel3 is Panel2 less Panel5.
        QTest::newRow("Vas by added mass")
            << "BitBtn1" << QStringList{"Edit1", "Edit2", "Edit3", "Edit4"} << QStringList{"100", "50", "10", "40"}
            << QStringList{"Panel1", "Panel2", "Panel3", "Panel4", "Panel5"}
            << QStringList{"0,00785375", "17,7777777777778", "17,3775719082978", "5,10715768971278",
                           "0,400205869479965"};
        QTest::newRow("Rx") << "BitBtn2" << QStringList{"Edit5", "Edit6"} << QStringList{"40", "6"}
                            << QStringList{"Panel6"} << QStringList{"15,4919333848297"};
        // Panel7 is 32 / (41 - 25) * sqrt(40 / 6) = 5.164, Panel8 is 5.164 * 6 / (40 - 6) = 0.911,
        // and Panel9 is their product over their sum, 0.775.
        QTest::newRow("Q factors") << "BitBtn3" << QStringList{"Edit5", "Edit6", "Edit7", "Edit8", "Edit9"}
                                   << QStringList{"40", "6", "32", "25", "41"}
                                   << QStringList{"Panel7", "Panel8", "Panel9"}
                                   << QStringList{"5,16397779494322", "0,911290199107627", "0,774596669241483"};
        QTest::newRow("Vas by box volume")
            << "BitBtn4" << QStringList{"Edit10", "Edit11", "Edit12"} << QStringList{"32", "50", "20"}
            << QStringList{"Panel10"} << QStringList{"28,828125"};
    }

    void buttonShowsTheWorkedExample() {
        QFETCH(QString, button);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, results);
        QFETCH(QStringList, captions);
        BoxCatcher boxes;
        Run(button, fields, texts);
        QCOMPARE(Captions(results), captions);
        QCOMPARE(boxes.texts, QStringList{});
        // The other pages' results stay as they were.
        int written = 0;
        // Counts the filled result fields of the whole window. As the window is new, the count
        // equals the number of expected results only if the button wrote nowhere else.
        for (const ui::ResultField* field : window_->findChildren<ui::ResultField*>())
            written += !field->Caption().isEmpty();
        QCOMPARE(written, results.size());
    }

    void emptyFieldEndsTheCalculationSilently() {
        BoxCatcher boxes;
        // Edit3 is left empty while Edit1 holds text that is no number. No box may appear, so an
        // empty field has to win over an input error, even one in an earlier field.
        Run("BitBtn1", {"Edit1", "Edit2", "Edit4"}, {"1x", "50", "40"});
        QCOMPARE(Captions({"Panel1", "Panel2", "Panel3", "Panel4", "Panel5"}), QStringList(5));
        QCOMPARE(boxes.texts, QStringList{});
        QCOMPARE(QApplication::focusWidget(), window_->BitBtn1);
    }

    void inputErrorNamesTheTextAndSelectsItsField() {
        Run("BitBtn1", {"Edit1", "Edit2", "Edit3", "Edit4"}, {"100", "50", "10", "40"});
        // Filled captions make the later comparison meaningful: a failed run must neither
        // overwrite nor clear them.
        const QStringList before = Captions({"Panel1", "Panel2", "Panel3", "Panel4", "Panel5"});
        BoxCatcher boxes;
        // Two fields are wrong, and only the first, Edit2, may be reported. Its spaces are kept:
        // the box joins the word and the text without a separator, and the gap seen in the message
        // is the text's own leading space.
        Run("BitBtn1", {"Edit1", "Edit2", "Edit3", "Edit4"}, {"100", " 1x ", "zz", "40"});
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Ошибка 1x ")});
        // Closing the box hands activation back to the window a little later, and focusWidget() is
        // reliable only after that.
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        QCOMPARE(QApplication::focusWidget(), window_->Edit2);
        QCOMPARE(window_->Edit2->selectedText(), QStringLiteral(" 1x "));
        QCOMPARE(Captions({"Panel1", "Panel2", "Panel3", "Panel4", "Panel5"}), before);
        // The next keystroke replaces the whole text.
        QTest::keyClicks(window_->Edit2, QStringLiteral("50"));
        QCOMPARE(window_->Edit2->text(), QStringLiteral("50"));
    }

    void faultKeepsEarlierResultsAndTheCalculationAfterIsRight_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("good");
        QTest::addColumn<QStringList>("faulting");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<int>("writtenBeforeFault");
        QTest::addColumn<QString>("report");
        // Fs = Fm leaves 0 under the moving mass's division: Panel1 is written, Panel2 on is not.
        QTest::newRow("Vas by added mass, zero divide")
            << "BitBtn1" << QStringList{"Edit1", "Edit2", "Edit3", "Edit4"} << QStringList{"100", "50", "10", "40"}
            << QStringList{"200", "50", "10", "50"} << QStringList{"Panel1", "Panel2", "Panel3", "Panel4", "Panel5"}
            << 1 << "Floating point division by zero.";
        // F1 = F2 divides by zero in Qms, the first result.
        QTest::newRow("Q factors, zero divide")
            << "BitBtn3" << QStringList{"Edit5", "Edit6", "Edit7", "Edit8", "Edit9"}
            << QStringList{"40", "6", "32", "25", "41"} << QStringList{"40", "6", "32", "25", "25"}
            << QStringList{"Panel7", "Panel8", "Panel9"} << 0 << "Floating point division by zero.";
        // The square root of a negative product.
        QTest::newRow("Rx, invalid operation")
            << "BitBtn2" << QStringList{"Edit5", "Edit6"} << QStringList{"40", "6"} << QStringList{"-40", "6"}
            << QStringList{"Panel6"} << 0 << "Invalid floating point operation.";
    }

    void faultKeepsEarlierResultsAndTheCalculationAfterIsRight() {
        QFETCH(QString, button);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, good);
        QFETCH(QStringList, faulting);
        QFETCH(QStringList, results);
        QFETCH(int, writtenBeforeFault);
        QFETCH(QString, report);
        Run(button, fields, good);
        const QStringList goodCaptions = Captions(results);
        // A blank baseline would make "unchanged" impossible to tell from "never written".
        QVERIFY(!goodCaptions.contains(QString()));

        BoxCatcher boxes;
        Run(button, fields, faulting);
        QCOMPARE(boxes.texts, QStringList{report});
        const QStringList after = Captions(results);
        // Results are listed in the order they are written. With writtenBeforeFault 1 the first
        // must differ from the good run and the rest must match it; with 0 all of them must match.
        for (int i = 0; i < results.size(); ++i) {
            if (i < writtenBeforeFault) {
                QVERIFY2(after[i] != goodCaptions[i], qPrintable(results[i]));
            } else {
                QCOMPARE(after[i], goodCaptions[i]);
            }
        }
        QVERIFY(QTest::qWaitForWindowActive(window_.get()));
        // Unlike an input error, a fault selects no field: the focus stays on the clicked button.
        QCOMPARE(QApplication::focusWidget(), Button(button));

        // The same good input again must give the same captions and no second box, so the fault
        // left nothing behind that disturbs later calculations.
        Run(button, fields, good);
        QCOMPARE(Captions(results), goodCaptions);
        QCOMPARE(boxes.texts.size(), 1);
    }

    void faultOnAFreshWindowLeavesTheFieldBlank() {
        BoxCatcher boxes;
        // The frequency in Edit10 is a divisor, so 0 faults before the only result is written.
        Run("BitBtn4", {"Edit10", "Edit11", "Edit12"}, {"0", "50", "20"});
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Floating point division by zero.")});
        QCOMPARE(window_->Panel10->Caption(), QString());
    }

    void nextClickFollowsANewDecimalMark() {
        Run("BitBtn4", {"Edit10", "Edit11", "Edit12"}, {"32", "50", "20"});
        QCOMPARE(window_->Panel10->Caption(), QStringLiteral("28,828125"));
        calc::LoadDecimalMark(".");
        // Clicks again without retyping. The three texts hold no decimal mark and read the same
        // under either one, so only the output can change.
        QTest::mouseClick(window_->BitBtn4, Qt::LeftButton);
        QCOMPARE(window_->Panel10->Caption(), QStringLiteral("28.828125"));
        BoxCatcher boxes;
        // With the point in force the comma makes 20,5 an input error; 20.5 then gives 20.5 *
        // 1.44140625 = 29.548828125.
        Run("BitBtn4", {"Edit10", "Edit11", "Edit12"}, {"32", "50", "20,5"});
        QCOMPARE(boxes.texts, QStringList{QStringLiteral("Ошибка20,5")});
        Run("BitBtn4", {"Edit10", "Edit11", "Edit12"}, {"32", "50", "20.5"});
        QCOMPARE(window_->Panel10->Caption(), QStringLiteral("29.548828125"));
    }
};

QTEST_MAIN(MainWindowButtonsTest)
#include "main_window_buttons_test.moc"

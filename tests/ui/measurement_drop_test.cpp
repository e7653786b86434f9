// A measurement file dropped onto the window: the fields each calculation page fills from it, the
// notices of a file that gives no reading, and a dropped text that is no file, as before.
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <fstream>

#include "calc/decimal_mark.h"
#include "ui/controls/input_field.h"
#include "tests/support/loudspeaker_model.h"
#include "main_window_fixture.h"
#include "ui/controls/page_control.h"
#include "ui/controls/push_button.h"
#include "ui/controls/result_field.h"

namespace {
// Folder of the sample curves. The build has to define the macro as a string literal, since
// QStringLiteral takes nothing else.
const QString kFiles = QStringLiteral(CURVE_FILES_DIR);

// A drag that carries the file, as a file manager's does: its address and its path as text.
std::unique_ptr<QMimeData> FileDrag(const QString& path) {
    auto data = std::make_unique<QMimeData>();
    // Both forms are set on purpose: a text field that looked only at the text would insert the
    // address, and the comparison of the fields would show it.
    data->setUrls({QUrl::fromLocalFile(path)});
    data->setText(QUrl::fromLocalFile(path).toString());
    return data;
}

// Drags the data onto the widget's middle and drops it there, as the window system delivers it;
// true when the drop was taken.
bool Drop(QWidget* target, const QMimeData& data) {
    const QPoint middle = target->rect().center();
    // Qt creates drag events ignored, so isAccepted() is true only when a handler took the event.
    // An enter that the target leaves is offered to its parents in turn. The drop is sent only
    // after an accepted enter, and since sendEvent returns after delivery, data need only outlive
    // this call.
    QDragEnterEvent enter(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(middle, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}
}  // namespace

// Drops a curve file on a real window and reads the page back. A test brings up a page, types the
// starting texts, sets a BoxCatcher where notices matter, drops the file and compares the fields
// and the notices. init builds a new window for each table row and cleanup destroys it. Qt Test
// runs a _data slot before init, when window_ is null, so the tables name their controls as
// strings and Field finds them later. scratch_ lives as long as the test object, so tables can
// write files into it.
class MeasurementDropTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ui::TForm1> window_;
    // Shared by the whole run, so files written for different rows need different names. The
    // folder is removed with the test object.
    QTemporaryDir scratch_;

    // Looks a field up by object name and gives null for an unknown one. Texts and Type use the
    // result unchecked, so the names must match the window's.
    ui::InputField* Field(const QString& name) const { return window_->findChild<ui::InputField*>(name); }

    QStringList Texts(const QStringList& fields) const {
        QStringList texts;
        for (const QString& name : fields) texts << Field(name)->text();
        return texts;
    }

    // setText() does not emit editingFinished, so a test that needs the end of typing has to bring
    // it about itself. texts must be at least as long as fields.
    void Type(const QStringList& fields, const QStringList& texts) {
        for (int i = 0; i < fields.size(); ++i) Field(fields[i])->setText(texts[i]);
    }

    // Binary mode keeps each \n a single byte. The stream is a temporary, closed at the end of its
    // statement, so the file is complete before the path is returned.
    QString Write(const QString& name, const std::string& bytes) const {
        const QString path = scratch_.filePath(name);
        std::ofstream(path.toStdString(), std::ios::binary) << bytes;
        return path;
    }

private slots:
    void initTestCase() {
        ui::UseClassicStyle();
        QVERIFY(scratch_.isValid());
    }

    void init() {
        // Fixes the comma as decimal mark, so that texts such as 42,00 do not depend on the
        // machine's settings.
        calc::LoadDecimalMark(",");
        window_ = ShowActiveWindow();
        QVERIFY(window_);
        ShowEveryPage(*window_);
    }

    void cleanup() { window_.reset(); }

    void fileFillsThePagesFields_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("target");  // where the file is dropped: a field or the page itself
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        const QStringList page1{"Edit1", "Edit2", "Edit3", "Edit4"};
        const QStringList page3{"Edit5", "Edit6", "Edit7", "Edit8", "Edit9"};
        QTest::newRow("Vas by added mass: the free-air resonance, dropped onto another field")
            << "TabSheet1"
            << "Edit1"
            << "free_air.zma" << page1 << QStringList{"115", "", "8,017", "35,5"}
            << QStringList{"115", "42,00", "8,017", "35,5"};
        // The target matters here: dropped onto Edit4 the reading goes into Edit4, and Fs in Edit2
        // keeps its 42,00. In the row above the drop hits Edit1, yet Edit2 is filled and Edit1
        // keeps 115.
        QTest::newRow("Vas by added mass: the loaded curve, dropped onto Fm")
            << "TabSheet1"
            << "Edit4"
            << "added_mass.zma" << page1 << QStringList{"115", "42,00", "8,017", ""}
            << QStringList{"115", "42,00", "8,017", "35,49"};
        QTest::newRow("Vas by box volume: the boxed curve, dropped onto Fc")
            << "TabSheet4"
            << "Edit11"
            << "in_box.txt" << QStringList{"Edit10", "Edit11", "Edit12"} << QStringList{"42,00", "", "20"}
            << QStringList{"42,00", "72,73", "20"};
        // A reading replaces what the field held: the 1 in Edit10 gives way to 42,00.
        QTest::newRow("Vas by box volume: the free-air resonance, dropped onto the page")
            << "TabSheet4"
            << "TabSheet4"
            << "free_air.zma" << QStringList{"Edit10", "Edit11", "Edit12"} << QStringList{"1", "72,73", "20"}
            << QStringList{"42,00", "72,73", "20"};
        // Re is typed beforehand because F1 and F2 depend on it. The numbers agree with each
        // other: √(29,28 · 60,25) is 42,00, equal to Fs, so the peak is symmetric and no warning
        // appears.
        QTest::newRow("Q with Re: Rmax, Fs, F1 and F2")
            << "TabSheet2"
            << "Edit9"
            << "free_air.zma" << page3 << QStringList{"", "6,2", "", "", "x"}
            << QStringList{"68,173", "6,2", "42,00", "29,28", "60,25"};
        QTest::newRow("Q from a file of real and imaginary parts, as the other twins read it")
            << "TabSheet2"
            << "TabSheet2"
            << "free_air_re_im.csv" << page3 << QStringList{"", "6,2", "", "", ""}
            << QStringList{"68,173", "6,2", "42,00", "29,28", "60,25"};
        // The field is in Hz, so a curve in kHz has to be converted to give the same 42,00.
        QTest::newRow("Vas by added mass: frequencies in kHz")
            << "TabSheet1"
            << "Edit2"
            << "free_air_khz.txt" << page1 << QStringList{"115", "", "8,017", "35,49"}
            << QStringList{"115", "42,00", "8,017", "35,49"};
        // 6,2x is not a number, so F1 and F2 cannot be read and keep 3 and 4, while Rmax and Fs
        // are still replaced. No notice is expected.
        QTest::newRow("Q without a number for Re: Rmax and Fs only")
            << "TabSheet2"
            << "TabSheet2"
            << "in_box.txt" << page3 << QStringList{"1", "6,2x", "2", "3", "4"}
            << QStringList{"68,022", "6,2x", "72,73", "3", "4"};
    }

    void fileFillsThePagesFields() {
        QFETCH(QString, page);
        QFETCH(QString, target);
        QFETCH(QString, file);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        window_->PageControl2->setCurrentWidget(window_->findChild<QWidget*>(page));
        Type(fields, before);
        BoxCatcher boxes;
        const std::unique_ptr<QMimeData> drag = FileDrag(kFiles + '/' + file);
        QVERIFY(Drop(window_->findChild<QWidget*>(target), *drag));
        // All the page's listed fields are compared, not just the filled one, so a reading that
        // lands in a wrong field fails as well.
        QCOMPARE(Texts(fields), after);
        QCOMPARE(boxes.texts, QStringList{});
    }

    void fileWithNoReadingIsReportedAndChangesNothing_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("notice");
        QTest::newRow("a resistor")
            << Write("resistor.txt", "20 8\n50 8\n100 8\n200 8\n")
            << "На кривой нет резонансного пика; проверьте, что измерен динамик, а не резистор.";
        // Only the start of a notice is compared, so the line number is enough here: 100 abc is
        // the third line.
        QTest::newRow("a line that cannot be read") << Write("broken.txt", "20 8\n50 9\n100 abc\n") << "Строка 3: ";
        // The test types 80 for Re, above the 68,173 that this curve has as its Rmax.
        QTest::newRow("Re above Rmax") << kFiles + "/free_air.zma"
                                       << "Re должно быть больше нуля и меньше Rmax; проверьте Re.";
        QTest::newRow("no such file") << scratch_.filePath("none.zma") << "Файл «none.zma» не удалось прочитать.";
    }

    void fileWithNoReadingIsReportedAndChangesNothing() {
        QFETCH(QString, file);
        QFETCH(QString, notice);
        window_->PageControl2->setCurrentWidget(window_->TabSheet2);
        const QStringList fields{"Edit5", "Edit6", "Edit7", "Edit8", "Edit9"};
        const QStringList before{"40", "80", "32", "25", "41"};
        Type(fields, before);
        BoxCatcher boxes;
        const std::unique_ptr<QMimeData> drag = FileDrag(file);
        // The drop counts as taken even when the file turns out to be of no use; the user learns
        // of that through the notice.
        QVERIFY(Drop(window_->Edit7, *drag));
        // Waits, because the notice may come up only after the drop has returned.
        QTRY_COMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts[0].startsWith(notice), qPrintable(boxes.texts[0]));
        // Nothing is filled halfway. In the row with Re above Rmax the curve does give Rmax and
        // Fs, yet 40 and 32 stay.
        QCOMPARE(Texts(fields), before);
    }

    void lopsidedPeakFillsTheFieldsAndWarns() {
        // A woofer's voice-coil inductance leans the peak: F1 and F2 are read, with a warning.
        const loudspeaker_model::Driver woofer{50.0, 3.0, 0.8, 4.0, 0.003};
        const QString file =
            Write("woofer.txt", loudspeaker_model::WriteCurveFile(
                                    loudspeaker_model::ModelCurve(woofer, loudspeaker_model::LogGrid(10, 20000, 24)),
                                    loudspeaker_model::FileShape::TabComma));
        window_->PageControl2->setCurrentWidget(window_->TabSheet2);
        Type({"Edit6", "Edit8", "Edit9"}, {"4", "", ""});
        BoxCatcher boxes;
        const std::unique_ptr<QMimeData> drag = FileDrag(file);
        QVERIFY(Drop(window_->TabSheet2, *drag));
        QTRY_COMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts[0].startsWith(QStringLiteral("Пик несимметричен")), qPrintable(boxes.texts[0]));
        // Only the presence of F1 and F2 is checked: a warning, unlike the notices above, must not
        // hold back the readings.
        QVERIFY(!window_->Edit8->text().isEmpty());
        QVERIFY(!window_->Edit9->text().isEmpty());
    }

    // F1 and F2 follow Re while they hold what the file gave, as on the page; what the user typed stays.
    void f1AndF2FollowReWhileTheFileGaveThem_data() {
        QTest::addColumn<QString>("reAtDrop");
        QTest::addColumn<QStringList>("typedOver");  // F1 and F2 typed after the drop, or none
        QTest::addColumn<QString>("reAfter");
        QTest::addColumn<QStringList>("f1f2");
        // A lower Re widens the band: F2 - F1 grows from 30,97 to 35,25 Hz, while √(F1·F2) stays
        // at about 42.
        QTest::newRow("a new Re") << "6,2" << QStringList{} << "5" << QStringList{"27,92", "63,17"};
        QTest::newRow("the same Re again") << "6,2" << QStringList{} << "6,2" << QStringList{"29,28", "60,25"};
        // The two follow as a pair. F1 still holds the file's 29,28, but with F2 typed over as 61
        // neither is moved.
        QTest::newRow("F2 typed over") << "6,2" << QStringList{"29,28", "61"} << "5" << QStringList{"29,28", "61"};
        // The drop leaves F1 and F2 empty here. The curve is remembered, so the first usable Re
        // fills them without a second drop.
        QTest::newRow("Re no number at the drop, then a number")
            << "6,2x" << QStringList{} << "6,2" << QStringList{"29,28", "60,25"};
        QTest::newRow("Re no number after") << "6,2" << QStringList{} << "5x" << QStringList{"29,28", "60,25"};
    }

    void f1AndF2FollowReWhileTheFileGaveThem() {
        QFETCH(QString, reAtDrop);
        QFETCH(QStringList, typedOver);
        QFETCH(QString, reAfter);
        QFETCH(QStringList, f1f2);
        window_->PageControl2->setCurrentWidget(window_->TabSheet2);
        Type({"Edit6", "Edit8", "Edit9"}, {reAtDrop, "", ""});
        BoxCatcher boxes;
        const std::unique_ptr<QMimeData> drag = FileDrag(kFiles + "/free_air.zma");
        QVERIFY(Drop(window_->TabSheet2, *drag));
        if (!typedOver.isEmpty()) Type({"Edit8", "Edit9"}, typedOver);
        window_->Edit6->setText(reAfter);
        // Emitted by hand in place of the user leaving the field, since setText() does not do it.
        emit window_->Edit6->editingFinished();
        QCOMPARE(Texts({"Edit8", "Edit9"}), f1f2);
        QCOMPARE(boxes.texts, QStringList{});
    }

    // Here editingFinished is not emitted by hand: the click on the button has to bring F1 and F2
    // up to the new Re before Q is calculated.
    void qButtonCalculatesOnF1AndF2ForTheReJustTyped() {
        window_->PageControl2->setCurrentWidget(window_->TabSheet2);
        Type({"Edit6", "Edit8", "Edit9"}, {"6,2", "", ""});
        const std::unique_ptr<QMimeData> drag = FileDrag(kFiles + "/free_air.zma");
        QVERIFY(Drop(window_->TabSheet2, *drag));
        window_->Edit6->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(window_->Edit6->hasFocus());
        window_->Edit6->setText(QStringLiteral("5"));
        QTest::mouseClick(window_->BitBtn3, Qt::LeftButton);
        // Fs · √(Rmax/Re) / (F2 - F1) = 42 · √(68,173/5) / (63,17 - 27,92) = 4,3996. With F1 and
        // F2 left from Re 6,2 it would be about 5,008, so the digits show which pair was used.
        QCOMPARE(window_->Panel7->Caption(), QStringLiteral("4,39958152666571"));
    }

    // The same limit as at the drop, met later: 80 exceeds the Rmax of 68,173. F1 and F2 keep the
    // values for the last usable Re.
    void reAboveRmaxAfterTheDropIsReportedAndKeepsF1AndF2() {
        window_->PageControl2->setCurrentWidget(window_->TabSheet2);
        Type({"Edit6", "Edit8", "Edit9"}, {"6,2", "", ""});
        BoxCatcher boxes;
        const std::unique_ptr<QMimeData> drag = FileDrag(kFiles + "/free_air.zma");
        QVERIFY(Drop(window_->TabSheet2, *drag));
        window_->Edit6->setText(QStringLiteral("80"));
        emit window_->Edit6->editingFinished();
        QTRY_COMPARE(boxes.texts.size(), 1);
        QVERIFY2(boxes.texts[0].startsWith(QStringLiteral("Re должно быть")), qPrintable(boxes.texts[0]));
        QCOMPARE(Texts({"Edit8", "Edit9"}), (QStringList{"29,28", "60,25"}));
    }

    void everyWarningOfAReadingStandsOnALineOfItsOwn() {
        // Two peaks, 20 at 20 Hz and 19 at 70 Hz; the higher one is taken for Fs. Its 17,67 Hz is
        // the top of a parabola through the points at 10, 20 and 30 Hz on a logarithmic frequency
        // axis, while 70,00 is the measured point itself.
        const QString file = Write("vented.txt", "10 6\n20 20\n30 8\n50 7\n70 19\n90 7\n120 6.5\n");
        window_->PageControl2->setCurrentWidget(window_->TabSheet2);
        Type({"Edit6"}, {"6"});
        BoxCatcher boxes;
        const std::unique_ptr<QMimeData> drag = FileDrag(file);
        QVERIFY(Drop(window_->TabSheet2, *drag));
        QTRY_COMPARE(boxes.texts.size(), 1);
        // Both warnings share one box, which is why a single text is awaited and then split. Their
        // order is fixed: the several resonances first, the lopsided peak second.
        QCOMPARE(boxes.texts[0].split(u'\n'),
                 (QStringList{"На кривой несколько резонансов: 17,67 Гц (взят за Fs) и 70,00 Гц; Fs и добротности по ней "
                              "ненадёжны (ящик с фазоинвертором, два динамика?).",
                              "Пик несимметричен: √(F1·F2)/Fs = 1,050. Добротности по этой кривой могут быть неточны "
                              "(индуктивность катушки, шум)."}));
    }

    // The page refuses at the enter already, so no drop event is sent at all.
    void aboutPageTakesNoFile() {
        window_->PageControl2->setCurrentWidget(window_->TabSheet3);
        const std::unique_ptr<QMimeData> drag = FileDrag(kFiles + "/free_air.zma");
        QVERIFY(!Drop(window_->TabSheet3, *drag));
    }

    // With no address in the data the field treats the drop as ordinary text. The field is cleared
    // first so that the inserted text is all it holds.
    void droppedTextThatIsNoFileGoesIntoTheField() {
        window_->PageControl2->setCurrentWidget(window_->TabSheet1);
        window_->Edit2->clear();
        QMimeData text;
        text.setText(QStringLiteral("42,5"));
        QVERIFY(Drop(window_->Edit2, text));
        QCOMPARE(window_->Edit2->text(), QStringLiteral("42,5"));
    }
};

QTEST_MAIN(MeasurementDropTest)
#include "measurement_drop_test.moc"

// The kinds of control on their own and as the window names them: the result field's look, its
// cut text and what it tells a screen reader; the focused button's frame; every field's accessible
// name.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QTest>

#include "ui/controls/input_field.h"
#include "main_window_fixture.h"
#include "ui/controls/push_button.h"
#include "ui/controls/result_field.h"
#include "ui/window/window_font.h"

// Checks controls in two settings: result fields and push buttons built alone at fixed pixel
// sizes, and the controls of one real window, asked for what they tell a screen reader. The
// standalone ones are grabbed into images and compared pixel by pixel, so no test depends on how
// another left a control. The window is made once in initTestCase and shared by the accessibility
// tests, so a caption set there stays set. The classic style and the substituted font come first,
// before anything is drawn or measured.
class ControlKindsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ui::TForm1> window_;

    static std::unique_ptr<ui::ResultField> Field(const QSize& size, const QString& caption) {
        auto field = std::make_unique<ui::ResultField>();
        field->setFont(ui::WindowFont(11));
        field->resize(size);
        field->SetCaption(caption);
        return field;
    }

private slots:
    void initTestCase() {
        ui::UseClassicStyle();
        ui::SubstituteWindowFont();
        window_ = ShowActiveWindow();
        QVERIFY(window_);
        // The window builds a page only when it is first shown, so without this round findChild
        // would return null for controls such as Edit10 or Panel7.
        ShowEveryPage(*window_);
    }

    void resultFieldCutsItsTextAtTheInnerEdge() {
        // Page 1's fields are 89 pixels wide; this result needs about 95.
        const QString caption = QStringLiteral("17,7777777777778");
        // Same font, height and caption; only the width differs. The inner area of the narrow
        // field therefore covers the same coordinates in both images, and the two can be compared
        // directly.
        const auto narrow = Field({89, 25}, caption);
        const auto wide = Field({400, 25}, caption);
        const QRect area = narrow->TextArea();
        // The precondition of the test: if the text fitted, the comparison below would pass
        // without showing anything about cutting.
        QVERIFY(QFontMetrics(narrow->font()).horizontalAdvance(caption) > area.width());

        // RGB32 makes every pixel opaque, so pixel() can be compared with the rgb() of a palette
        // colour without differences in alpha.
        const QImage cut = narrow->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage whole = wide->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Pixel for pixel the left part of the whole line: nothing elided, nothing wrapped.
        QCOMPARE(cut.copy(area), whole.copy(area));
        // Counts text pixels in the last three columns of the inner area. An elided or
        // early-clipped text could leave them blank; text cut exactly at the edge leaves ink
        // there.
        int ink = 0;
        for (int x = area.right() - 2; x <= area.right(); ++x) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                ink += cut.pixel(x, y) != ui::ResultField::kFaceColor.rgb();
        }
        QVERIFY(ink > 0);
    }

    void resultFieldIsMoneyGreenInASunkenEdgeAndARaisedBevel() {
        // The empty caption keeps text off the sampled pixels. At 89 by 25 the last column is 88
        // and the last row 24, and (44, 12) is the exact centre.
        const auto field = Field({89, 25}, QString());
        const QImage image = field->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRgb highlight = field->palette().color(QPalette::Light).rgb();
        const QRgb shadow = field->palette().color(QPalette::Dark).rgb();
        QCOMPARE(image.pixel(44, 12), qRgb(192, 220, 192));
        // The sunken edge: shadow outside at the top and left, highlight outside at the bottom and right.
        QCOMPARE(image.pixel(0, 12), shadow);
        QCOMPARE(image.pixel(44, 0), shadow);
        QCOMPARE(image.pixel(88, 12), highlight);
        QCOMPARE(image.pixel(44, 24), highlight);
        // The bevel inside it: highlight at the top and left, shadow at the bottom and right.
        QCOMPARE(image.pixel(2, 12), highlight);
        QCOMPARE(image.pixel(44, 2), highlight);
        // The bevel is sampled two pixels in from each side: 88 - 2 = 86 across and 24 - 2 = 22
        // down.
        QCOMPARE(image.pixel(86, 12), shadow);
        QCOMPARE(image.pixel(44, 22), shadow);
    }

    void resultFieldTellsAScreenReaderItsCaption() {
        // Uses the field in the window, not one from Field(), because the accessible name checked
        // below is the one the field has there.
        window_->SetCaption(calc::ResultField::Panel4, "5,10715768971278");

        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window_->Panel4);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->role(), QAccessible::StaticText);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Эквивалентный объем (Vas л.)"));
        QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("5,10715768971278"));
        // The text interface must give the same string as the Value, so a reader that goes by
        // characters and one that asks for the value agree.
        QAccessibleTextInterface* text = accessible->textInterface();
        QVERIFY(text != nullptr);
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("5,10715768971278"));
        QVERIFY(!accessible->state().focusable);
    }

    void everyFieldAndButtonHasAnAccessibleName_data() {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        // The names hold Cyrillic text, hence the explicit UTF-8 conversion. The control's object
        // name doubles as the row name, so a failure points at the control.
        const auto row = [](const char* control, const char* name) {
            QTest::newRow(control) << control << QString::fromUtf8(name);
        };
        row("Edit1", "Диаметр диффузора до середины гофра (мм.)");
        row("Edit2", "Резонансная частота ГГ (Гц.)");
        row("Edit3", "Масса дополнительного груза (г.)");
        row("Edit4", "Резонансная частота с грузом (Гц.)");
        row("Panel1", "Площадь диффузора (м.кв.)");
        row("Panel2", "Масса подвижной системы с соколеблющимся воздухом (г.)");
        row("Panel3", "Масса подвижной системы (г.)");
        row("Panel4", "Эквивалентный объем (Vas л.)");
        row("Panel5", "Присоединенная масса (г.)");
        row("BitBtn1", "Vas ?");
        row("Edit10", "Резонанс ГГ без акустического оформления (Гц.)");
        row("Edit11", "Резонанс ГГ в ящике (Гц.)");
        row("Edit12", "Объем ящика (л.)");
        // Panel10 shares its name with BitBtn1 and BitBtn4, so the lookup has to go by object
        // name; the accessible name alone does not identify a control.
        row("Panel10", "Vas ?");
        row("BitBtn4", "Vas ?");
        row("Edit5", "R max");
        row("Edit6", "R e");
        row("Panel6", "R x");
        row("BitBtn2", "Rx ?");
        row("Edit7", "F s");
        row("Edit8", "F 1");
        row("Edit9", "F 2");
        row("Panel7", "Q ms");
        row("Panel8", "Q es");
        row("Panel9", "Q ts");
        row("BitBtn3", "Q ?");
    }

    void everyFieldAndButtonHasAnAccessibleName() {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QWidget* widget = window_->findChild<QWidget*>(control);
        QVERIFY(widget != nullptr);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->text(QAccessible::Name), name);
    }

    // Runs the frame checks on a small and a wide button, so a frame tied to one size would show
    // up.
    void focusedButtonIsFramedDarkWithTheFocusRectangleFourPixelsIn_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("BitBtn1") << QSize(75, 33);
        QTest::newRow("BitBtn4") << QSize(345, 25);
    }

    void focusedButtonIsFramedDarkWithTheFocusRectangleFourPixelsIn() {
        QFETCH(QSize, size);
        QWidget top;
        // Leaves 10 pixels around the button on each side: for 75 by 33 the window is 95 by 53.
        top.resize(size + QSize(20, 20));
        auto* button = new ui::PushButton(QStringLiteral("Vas ?"), &top);
        button->setFont(ui::WindowFont(16, QFont::Bold, true));
        button->setGeometry(QRect(QPoint(10, 10), size));
        top.show();
        top.activateWindow();
        // A widget has the keyboard focus only while its window is active, so hasFocus() below
        // depends on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&top));

        const QRgb face = button->palette().color(QPalette::Button).rgb();
        const QRgb dark = button->palette().color(QPalette::WindowText).rgb();
        // Pixels on the ring `inset` pixels inside the edge that are not the face colour, per side.
        const auto ink = [&](const QImage& image, int inset) {
            // For a 75 by 33 button and inset 4, right is 70 and bottom is 28. The loops then run
            // over x 5 to 69 and y 5 to 27, leaving out the corners, which belong to two sides at
            // once.
            const int right = size.width() - 1 - inset;
            const int bottom = size.height() - 1 - inset;
            // Counts in the order top, bottom, left, right.
            QList<int> sides(4, 0);
            for (int x = inset + 1; x < right; ++x) {
                sides[0] += image.pixel(x, inset) != face;
                sides[1] += image.pixel(x, bottom) != face;
            }
            for (int y = inset + 1; y < bottom; ++y) {
                sides[2] += image.pixel(inset, y) != face;
                sides[3] += image.pixel(right, y) != face;
            }
            return sides;
        };

        button->setFocus(Qt::TabFocusReason);
        QVERIFY(button->hasFocus());
        const QImage focused = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int x = 0; x < size.width(); ++x) {
            QCOMPARE(focused.pixel(x, 0), dark);
            QCOMPARE(focused.pixel(x, size.height() - 1), dark);
        }
        for (int y = 0; y < size.height(); ++y) {
            QCOMPARE(focused.pixel(0, y), dark);
            QCOMPARE(focused.pixel(size.width() - 1, y), dark);
        }
        // Ring 3 must be pure face colour: it is the gap that separates the dark frame from the
        // focus rectangle on ring 4.
        QCOMPARE(ink(focused, 3), QList<int>(4, 0));
        // Asks only for some ink per side, not a full line, so a dotted rectangle passes too.
        for (int side : ink(focused, 4)) QVERIFY(side > 0);

        button->clearFocus();
        const QImage unfocused = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QVERIFY(unfocused.pixel(size.width() / 2, 0) != dark);
        // With the focus gone ring 4 is blank, which also shows that the caption does not reach
        // it: the ink found there before came from the focus rectangle.
        QCOMPARE(ink(unfocused, 4), QList<int>(4, 0));
    }
};

QTEST_MAIN(ControlKindsTest)
#include "control_kinds_test.moc"

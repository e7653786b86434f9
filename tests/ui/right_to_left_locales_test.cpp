// The window under locales whose Qt translation asks for a right-to-left layout (Hebrew, Arabic,
// Persian) stays as designed, left to right: the tabs in page order from the left, each field left
// of its label, a negative result with its minus first. Each locale runs in a fresh process, since
// Qt reads the locale environment once.
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <memory>

#include "calc/decimal_mark.h"
#include "ui/controls/input_field.h"
#include "main_window_fixture.h"
#include "ui/app/parvek_application.h"
#include "tests/support/program_run.h"
#include "ui/controls/result_field.h"
#include "ui/controls/static_label.h"
#include "ui/window/window_font.h"

namespace {

constexpr char kInLocale[] = "--in-locale";

// The glyphs of a result field's text from left to right, each as the height of its ink: a run of
// columns with ink, ink being a pixel clearly darker than the face. A minus is a bar one or two
// pixels high, a digit is about as tall as the font's digits.
QList<int> GlyphHeights(ui::ResultField& field) {
    const QImage image = field.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect area = field.TextArea();
    const int face = qGray(ui::ResultField::kFaceColor.rgb());
    QList<int> heights;
    int top = area.bottom() + 1;
    int bottom = area.top() - 1;
    for (int x = area.left(); x <= area.right() + 1; ++x) {
        bool ink = false;
        for (int y = area.top(); x <= area.right() && y <= area.bottom(); ++y) {
            if (qGray(image.pixel(x, y)) >= face - 64) continue;
            ink = true;
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
        if (ink || bottom < top) continue;
        heights << bottom - top + 1;
        top = area.bottom() + 1;
        bottom = area.top() - 1;
    }
    return heights;
}

// "-" first and a digit last, as "-2,5" reads; "2,5-" drawn the other way round gives the reverse.
bool MinusFirst(const QList<int>& heights) { return heights.size() >= 2 && heights.front() <= 2 && heights.back() > 4; }
bool MinusLast(const QList<int>& heights) { return heights.size() >= 2 && heights.back() <= 2 && heights.front() > 4; }

QString Describe(const QList<int>& heights) {
    QStringList parts;
    for (int height : heights) parts << QString::number(height);
    return QStringLiteral("glyphs %1 rows high").arg(parts.join(u' '));
}

}  // namespace

// The window as the program shows it, in a process started under one of the locales.
class WindowUnderRightToLeftLocaleTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ui::TForm1> window_;

private slots:
    void initTestCase() {
        // Qt's translation for the locale is loaded, and it asks for a right-to-left layout.
        QCOMPARE(QGuiApplication::translate("QGuiApplication", "QT_LAYOUT_DIRECTION",
                                            "Translate this string to the string 'LTR' in left-to-right languages or "
                                            "to 'RTL' in right-to-left languages (such as Hebrew and Arabic) to get "
                                            "proper widget layout."),
                 QStringLiteral("RTL"));
        ui::UseClassicStyle();
        calc::LoadDecimalMark(",");
        window_ = ShowActiveWindow();
        QVERIFY(window_);
        ShowEveryPage(*window_);
    }

    void cleanupTestCase() { window_.reset(); }

    void windowAndEveryControlAreLeftToRight() {
        QVERIFY(window_->isLeftToRight());
        for (const QWidget* control : window_->findChildren<QWidget*>()) {
            QVERIFY2(control->isLeftToRight(), control->metaObject()->className());
        }
    }

    void tabsRunFromTheLeftInPageOrderAndCtrlTabMovesRight() {
        const QTabBar* tabs = window_->PageControl2->tabBar();
        QCOMPARE(tabs->tabRect(0).left(), 0);
        for (int i = 1; i < tabs->count(); ++i) QVERIFY(tabs->tabRect(i - 1).right() < tabs->tabRect(i).left());
        QCOMPARE(FocusName(*window_), kTabRow);
        NextPage(*window_);
        QCOMPARE(PageName(*window_), QStringLiteral("TabSheet4"));
        Press(*window_, Qt::Key_Tab);
        QCOMPARE(FocusName(*window_), QStringLiteral("Edit10"));
        window_->PageControl2->setCurrentIndex(0);
        window_->PageControl2->tabBar()->setFocus(Qt::OtherFocusReason);
    }

    // Qt does not mirror controls placed by their own geometry; nor may the window.
    void fieldStandsLeftOfItsLabel_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        QTest::newRow("Vas по доб. массе") << "Edit1"
                                           << "Label10";
        QTest::newRow("Vas по известному объему") << "Edit10"
                                                  << "Label20";
        QTest::newRow("Q") << "Edit5"
                           << "Label1";
    }

    void fieldStandsLeftOfItsLabel() {
        QFETCH(QString, field);
        QFETCH(QString, label);
        const auto* edit = window_->findChild<ui::InputField*>(field);
        const auto* caption = window_->findChild<ui::StaticLabel*>(label);
        QCOMPARE(edit->parentWidget(), caption->parentWidget());
        QVERIFY(edit->geometry().right() < caption->geometry().left());
    }

    void negativeResultIsDrawnMinusFirst() {
        window_->PageControl2->setCurrentWidget(window_->TabSheet2);
        window_->SetCaption(calc::ResultField::Panel6, "-2,5");
        const QList<int> heights = GlyphHeights(*window_->Panel6);
        QVERIFY2(MinusFirst(heights), qPrintable(Describe(heights)));
    }
};

class RightToLeftLocalesTest : public QObject {
    Q_OBJECT

private slots:
    void windowStaysLeftToRight_data() {
        QTest::addColumn<QString>("locale");
        for (const char* locale : {"he_IL.UTF-8", "ar_EG.UTF-8", "fa_IR.UTF-8"}) QTest::newRow(locale) << locale;
    }

    void windowStaysLeftToRight() {
        QFETCH(QString, locale);
        test_support::EnvironmentChanges environment;
        for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE"})
            environment.emplace_back(name, std::nullopt);
        environment.emplace_back("LC_ALL", locale.toStdString());
        const test_support::ProgramRun run = test_support::RunProgram(
            QCoreApplication::applicationFilePath().toStdString(), {kInLocale}, {}, environment);
        QVERIFY2(run.status == 0, run.out.c_str());
    }

    // The field on its own in an application set right to left, whose direction a painter takes,
    // still draws a number as it reads; "2,5-" shows that the measure tells the two orders apart.
    void resultFieldDrawsANumberAsItReadsInAnyDirection_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("minusFirst");
        QTest::newRow("-2,5") << "-2,5" << true;
        QTest::newRow("2,5-") << "2,5-" << false;
    }

    void resultFieldDrawsANumberAsItReadsInAnyDirection() {
        QFETCH(QString, caption);
        QFETCH(bool, minusFirst);
        ui::SubstituteWindowFont();
        ui::ResultField field;
        field.setFont(ui::WindowFont(11));
        field.resize(177, 25);
        field.SetCaption(caption);
        QApplication::setLayoutDirection(Qt::RightToLeft);
        const QList<int> heights = GlyphHeights(field);
        QApplication::setLayoutDirection(Qt::LeftToRight);
        QVERIFY2(MinusFirst(heights) == minusFirst, qPrintable(Describe(heights)));
        QVERIFY2(MinusLast(heights) == !minusFirst, qPrintable(Describe(heights)));
    }
};

int main(int argc, char* argv[]) {
    if (argc == 2 && std::strcmp(argv[1], kInLocale) == 0) {
        ui::ParvekApplication application(argc, argv);
        WindowUnderRightToLeftLocaleTest test;
        char* testArguments[] = {argv[0]};
        return QTest::qExec(&test, 1, testArguments);
    }
    QApplication application(argc, argv);
    RightToLeftLocalesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "right_to_left_locales_test.moc"

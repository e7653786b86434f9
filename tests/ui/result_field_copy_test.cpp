// The copy menu of a result field on the real window and the real clipboard: a right click opens
// it, "Копировать" copies the field's text, "Копировать все" every field of the page in its order,
// a screen reader reaches both items, and the field itself stays as it was. Run on the offscreen
// platform and on an X server, where the clipboard is read back by xclip as another program would.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QClipboard>
#include <QMenu>
#include <QTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "calc/decimal_mark.h"
#include "ui/controls/input_field.h"
#include "main_window_fixture.h"
#include "ui/controls/page_control.h"
#include "ui/controls/page_fields_text.h"
#include "ui/controls/push_button.h"
#include "ui/controls/result_field.h"
#include "ui/controls/static_label.h"

namespace {

// The clipboard as the next program to paste reads it.
QString ClipboardText() {
    // On other platforms the application's own clipboard object is enough. Under xcb a separate
    // process does the reading, which also shows that the text can be fetched from outside this
    // program.
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return QGuiApplication::clipboard()->text();
    // The program serves its clipboard from its event loop, so xclip is waited for with the loop
    // running. Started by fork and exec: an emulated test cannot start children through QProcess.
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return QStringLiteral("<no pipe>");
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeEnds[1], STDOUT_FILENO);
        close(pipeEnds[0]);
        close(pipeEnds[1]);
        execlp("xclip", "xclip", "-o", "-selection", "clipboard", static_cast<char*>(nullptr));
        // Reached only when execlp fails. _exit leaves without running the exit handlers or
        // flushing the output buffers inherited from the test, and the status 127 makes the parent
        // return the "<empty clipboard>" marker.
        _exit(127);
    }
    // The parent must give up its write end, or the read loop below would never see the end of the
    // data once xclip is gone.
    close(pipeEnds[1]);
    int status = 0;
    // WNOHANG makes each check return at once, so qWaitFor can go on handling events and the
    // clipboard request gets its answer. The pipe is read only after the child has ended, so a
    // copied text has to fit in the pipe's buffer.
    const bool ended = pid > 0 && QTest::qWaitFor([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 10000);
    QByteArray text;
    char buffer[4096];
    for (ssize_t n; ended && (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
    close(pipeEnds[0]);
    if (pid > 0 && !ended) {
        // The second waitpid blocks until the killed child is reaped, so no zombie stays behind
        // for the tests that follow.
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        return QStringLiteral("<xclip hangs>");
    }
    // A nonzero exit status becomes a marker text, so a failed comparison shows that xclip
    // delivered nothing instead of showing an empty string.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return QStringLiteral("<empty clipboard>");
    return QString::fromUtf8(text);
}

// Separators would appear as empty strings, so comparing the whole list also proves that the menu
// holds nothing besides the expected items.
QStringList ItemTexts(const QMenu& menu) {
    QStringList texts;
    for (const QAction* action : menu.actions()) texts << action->text();
    return texts;
}

}  // namespace

// Most tests follow one path: put texts into the fields, open the menu with RightClick, pick an
// item with Choose and compare ClipboardText with the expected text. The helpers drive the real
// window with mouse events, so the page of a field or button has to be the current one before it
// is clicked.
class ResultFieldCopyTest : public QObject {
    Q_OBJECT

private:
    // Made anew in init and destroyed in cleanup, so texts and results don't carry over from one
    // test or data row to the next.
    std::unique_ptr<ui::TForm1> window_;

    // A right click on the field, as the platform delivers it to the window.
    QMenu* RightClick(ui::ResultField* field) {
        // The field's direct parent must be its tab page. Without this switch the click would land
        // on whatever page is in front.
        window_->PageControl2->setCurrentWidget(field->parentWidget());
        const QPoint at = field->mapTo(window_.get(), field->rect().center());
        QTest::mouseClick(window_->windowHandle(), Qt::RightButton, {}, at);
        QMenu* menu = nullptr;
        // The check also stores the menu it finds. After five seconds without a popup the result
        // is null, which the callers test before they use it.
        const auto opened = [&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; };
        return QTest::qWaitFor(opened, 5000) ? menu : nullptr;
    }

    // Chooses a menu item with the mouse; the menu closes.
    static void Choose(QMenu* menu, const QString& item) {
        // The text is compared whole because "Копировать" is also the beginning of "Копировать
        // все". If no item matches, nothing is clicked, the menu stays open and the wait below
        // fails.
        for (QAction* action : menu->actions()) {
            if (action->text() != item) continue;
            // The menu is a window of its own, so the item's rectangle in menu coordinates serves
            // as the click position without mapping.
            QTest::mouseClick(menu->windowHandle(), Qt::LeftButton, {}, menu->actionGeometry(action).center());
            break;
        }
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    }

    void Calculate(ui::PushButton* button, const QList<std::pair<ui::InputField*, QString>>& texts) {
        window_->PageControl2->setCurrentWidget(button->parentWidget());
        for (const auto& [field, text] : texts) field->setText(text);
        QTest::mouseClick(button, Qt::LeftButton);
    }

private slots:
    void initTestCase() { ui::UseClassicStyle(); }

    void init() {
        // The expected results are written with a decimal comma, so the mark is set here for every
        // test.
        calc::LoadDecimalMark(",");
        window_ = ShowActiveWindow();
        QVERIFY(window_);
        ShowEveryPage(*window_);
        // A known text to start from: a copy that does nothing leaves "before" and can't pass for
        // a success.
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }

    void cleanup() {
        // A check that fails returns from the test at once and may leave the menu open. It is
        // closed before its window goes, and before the next RightClick could take it for its own.
        if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
        window_.reset();
    }

    void copyTakesTheFieldsTextAsShown() {
        const ui::TForm1& w = *window_;
        // The expected mass agrees with 10 / ((50 / 40)² − 1) = 10 / 0,5625 = 17,7777777777778.
        Calculate(w.BitBtn1, {{w.Edit1, "100"}, {w.Edit2, "50"}, {w.Edit3, "10"}, {w.Edit4, "40"}});
        QMenu* menu = RightClick(w.Panel2);
        QVERIFY(menu != nullptr);
        QCOMPARE(ItemTexts(*menu), (QStringList{"Копировать", "Копировать все"}));
        // Wider than the 89-pixel field: the copy holds the whole text, not the part shown.
        Choose(menu, "Копировать");
        QCOMPARE(ClipboardText(), QStringLiteral("17,7777777777778"));
    }

    // Each row names a result field to click and the text expected for its whole page: name, tab,
    // value and line feed for every field, inputs and results alike. An empty field keeps its name
    // and tab, and the last row ends with a line feed too.
    void copyAllTakesEveryFieldOfThePageInItsOrder_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("page 1") << "Panel5"
                                << "Диаметр диффузора до середины гофра (мм.)\t100\n"
                                   "Резонансная частота ГГ (Гц.)\t50\n"
                                   "Масса дополнительного груза (г.)\t10\n"
                                   "Резонансная частота с грузом (Гц.)\t40\n"
                                   "Площадь диффузора (м.кв.)\t0,00785375\n"
                                   "Масса подвижной системы с соколеблющимся воздухом (г.)\t17,7777777777778\n"
                                   "Масса подвижной системы (г.)\t17,3775719082978\n"
                                   "Эквивалентный объем (Vas л.)\t5,10715768971278\n"
                                   "Присоединенная масса (г.)\t0,400205869479965\n";
        // Panel10 is named by the caption of the button under it.
        QTest::newRow("page 2") << "Panel10"
                                << "Резонанс ГГ без акустического оформления (Гц.)\t32\n"
                                   "Резонанс ГГ в ящике (Гц.)\t50\n"
                                   "Объем ящика (л.)\t20\n"
                                   "Vas ?\t28,828125\n";
        // Rx stands between the resistances and the frequencies; the empty Q factors come along.
        QTest::newRow("page 3") << "Panel6"
                                << "R max\t40\n"
                                   "R e\t6\n"
                                   "R x\t15,4919333848297\n"
                                   "F s\t32\n"
                                   "F 1\t25\n"
                                   "F 2\t\n"
                                   "Q ms\t\n"
                                   "Q es\t\n"
                                   "Q ts\t\n";
    }

    void copyAllTakesEveryFieldOfThePageInItsOrder() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        const ui::TForm1& w = *window_;
        // All three pages are filled for every data row, so the comparison also shows that the
        // copy takes nothing from the other pages.
        Calculate(w.BitBtn1, {{w.Edit1, "100"}, {w.Edit2, "50"}, {w.Edit3, "10"}, {w.Edit4, "40"}});
        // The expected volume agrees with 20 · ((50 / 32)² − 1) = 20 · 1,44140625 = 28,828125.
        Calculate(w.BitBtn4, {{w.Edit10, "32"}, {w.Edit11, "50"}, {w.Edit12, "20"}});
        // R x agrees with the square root of 40 · 6 = 240, which is 15,4919333848297.
        Calculate(w.BitBtn2, {{w.Edit5, "40"}, {w.Edit6, "6"}, {w.Edit7, "32"}, {w.Edit8, "25"}});

        // The name in the data row must be the field's object name, since RightClick uses the
        // pointer before anything checks it.
        QMenu* menu = RightClick(window_->findChild<ui::ResultField*>(field));
        QVERIFY(menu != nullptr);
        Choose(menu, "Копировать все");
        QCOMPARE(ClipboardText(), text);
    }

    // Tabs and line feeds separate the copied columns and rows, so those inside a value become
    // spaces: "3\t2\n1" is copied as "3 2 1".
    void copyAllKeepsEachFieldOnOneRow() {
        window_->Edit10->setText(QStringLiteral("3\t2\n1"));
        window_->Panel10->SetCaption(QStringLiteral("a\tb"));
        QMenu* menu = RightClick(window_->Panel10);
        QVERIFY(menu != nullptr);
        Choose(menu, "Копировать все");
        QCOMPARE(ClipboardText(), QStringLiteral("Резонанс ГГ без акустического оформления (Гц.)\t3 2 1\n"
                                                 "Резонанс ГГ в ящике (Гц.)\t\n"
                                                 "Объем ящика (л.)\t\n"
                                                 "Vas ?\ta b\n"));
        // The field's own copy is its text as it stands.
        menu = RightClick(window_->Panel10);
        QVERIFY(menu != nullptr);
        Choose(menu, "Копировать");
        QCOMPARE(ClipboardText(), QStringLiteral("a\tb"));
    }

    // The fields are made in the order low right, low left, top. The expected order goes by height
    // first (10 before 40), then from left to right (8 before 100). The label between them adds no
    // row.
    void pageOrderIsWhereTheFieldsStandNotWhenTheyWereMade() {
        QWidget page;
        const auto place = [](QWidget* field, const char* name, int x, int y) {
            field->setAccessibleName(QString::fromUtf8(name));
            field->move(x, y);
        };
        auto* lowRight = new ui::InputField(&page);
        place(lowRight, "low right", 100, 40);
        lowRight->setText(QStringLiteral("3"));
        auto* lowLeft = new ui::ResultField(&page);
        place(lowLeft, "low left", 8, 40);
        lowLeft->SetCaption(QStringLiteral("2"));
        new ui::StaticLabel(QStringLiteral("no field"), &page);
        auto* top = new ui::InputField(&page);
        place(top, "top", 8, 10);
        top->setText(QStringLiteral("1"));
        QCOMPARE(ui::PageFieldsText(page), QStringLiteral("top\t1\nlow left\t2\nlow right\t3\n"));
    }

    // Nothing has been calculated in the new window, so Panel4 is empty. Its own copy item is
    // disabled, while the item for the whole page stays enabled.
    void emptyFieldLeavesTheClipboardAlone() {
        QMenu* menu = RightClick(window_->Panel4);
        QVERIFY(menu != nullptr);
        QVERIFY(!menu->actions().at(0)->isEnabled());
        QVERIFY(menu->actions().at(1)->isEnabled());
        menu->close();
        QCOMPARE(ClipboardText(), QStringLiteral("before"));
    }

    void theFieldStaysAsItWas() {
        window_->Panel7->SetCaption(QStringLiteral("5,16397779494322"));
        // The page and the focus are settled before the picture is taken, so that a difference
        // afterwards can only come from using the menu.
        window_->PageControl2->setCurrentWidget(window_->TabSheet2);
        window_->Edit5->setFocus(Qt::OtherFocusReason);
        const QImage before = window_->Panel7->grab().toImage();

        QMenu* menu = RightClick(window_->Panel7);
        QVERIFY(menu != nullptr);
        Choose(menu, "Копировать");
        QCOMPARE(window_->Panel7->focusPolicy(), Qt::NoFocus);
        QCOMPARE(QApplication::focusWidget(), window_->Edit5);
        // Compared pixel by pixel, so a selection or focus frame left on the field would fail
        // here.
        QCOMPARE(window_->Panel7->grab().toImage(), before);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(window_->Panel7);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Q ms"));
        QCOMPARE(accessible->text(QAccessible::Value), QStringLiteral("5,16397779494322"));
        QVERIFY(!accessible->state().focusable);
    }

    void aScreenReaderOpensTheMenuAndPressesItsItems() {
        window_->Panel9->SetCaption(QStringLiteral("0,774596669241483"));
        window_->PageControl2->setCurrentWidget(window_->TabSheet2);
        QAccessibleActionInterface* field = QAccessible::queryAccessibleInterface(window_->Panel9)->actionInterface();
        QVERIFY(field != nullptr);
        QVERIFY(field->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
        // The popup is looked up right after this call without waiting, so the action has to
        // return with the menu already open.
        field->doAction(QAccessibleActionInterface::showMenuAction());
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu != nullptr);

        QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(menu);
        QCOMPARE(popup->role(), QAccessible::PopupMenu);
        QCOMPARE(popup->childCount(), 2);
        QCOMPARE(popup->child(0)->text(QAccessible::Name), QStringLiteral("Копировать"));
        QCOMPARE(popup->child(1)->text(QAccessible::Name), QStringLiteral("Копировать все"));
        QCOMPARE(popup->child(0)->role(), QAccessible::MenuItem);
        QAccessibleActionInterface* item = popup->child(0)->actionInterface();
        QVERIFY(item != nullptr);
        item->doAction(QAccessibleActionInterface::pressAction());
        // Each retry calls ClipboardText again, which under xcb starts a new xclip, so a copy that
        // arrives a little later is still seen.
        QTRY_COMPARE(ClipboardText(), QStringLiteral("0,774596669241483"));
    }
};

QTEST_MAIN(ResultFieldCopyTest)
#include "result_field_copy_test.moc"

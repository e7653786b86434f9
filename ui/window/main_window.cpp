/*
 * Builds a fixed-size window of four tabbed pages and hands button clicks to the calculations,
 * which read inputs and write results back through Text, SetCaption, ShowNotice and FocusInput.
 * Input and Result translate the calculations' field codes into widgets. BuildPage creates the
 * controls of a page, either all in the constructor or, with Content::BuiltWhenShown, the first
 * page once the window is shown and the others on their first visit. The pointers to a page's
 * controls are assigned only then, so whatever uses them must run after that page is built.
 */
#include "main_window.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QTabBar>

#include "ui/about/about_picture.h"
#include "ui/about/about_text.h"
#include "calc/calculations.h"
#include "ui/controls/dropped_file.h"
#include "ui/boxes/fault_report.h"
#include "ui/controls/input_field.h"
#include "ui/about/jpeg_picture.h"
#include "measurement_drop.h"
#include "ui/boxes/notice_box.h"
#include "ui/controls/page_control.h"
#include "ui/controls/push_button.h"
#include "ui/controls/result_field.h"
#include "ui/controls/static_label.h"
#include "window_font.h"

namespace ui {

namespace {
// Sizes and positions are in design pixels and go through the density before use, except the frame
// position, which is applied as it stands.
constexpr int kClientWidth = 408;
constexpr int kClientHeight = 453;
constexpr QPoint kFramePosition{353, 193};
constexpr QRect kPageControlGeometry{8, 8, 393, 441};

// Character heights in pixels at 96 dpi of the fonts set by a page or a control.
constexpr int kWindowFontPixels = 11;
// The font of TabSheet2, which BuildPage3 fills.
constexpr int kPage3FontPixels = 13;
constexpr int kButtonFontPixels = 16;

// Every input field's height follows its font; the rest of its rectangle scales.
InputField* MakeInput(QWidget* page, const char* name, const WindowDensity& density, const QRect& designed,
                      int designedFontPixels) {
    auto* field = new InputField(page);
    field->setObjectName(name);
    const QRect scaled = density.Scale(designed);
    // The new field has already inherited the page's font, so that font must be set before the
    // field is made; its actual pixel size enters the height here.
    const int height = WindowDensity::FontBoxHeight(designed.height(), designedFontPixels, field->font().pixelSize());
    field->setGeometry(scaled.x(), scaled.y(), scaled.width(), height);
    return field;
}

ResultField* MakeResult(QWidget* page, const char* name, const WindowDensity& density, const QRect& designed) {
    auto* field = new ResultField(page);
    field->setObjectName(name);
    field->setGeometry(density.Scale(designed));
    return field;
}

PushButton* MakeButton(QWidget* page, const char* name, const WindowDensity& density, const QRect& designed,
                       const QString& caption, bool italic) {
    auto* button = new PushButton(caption, page);
    button->setObjectName(name);
    // Buttons set a font of their own and so do not follow the page's.
    button->setFont(WindowFont(density.Scale(kButtonFontPixels), QFont::Bold, italic));
    button->setGeometry(density.Scale(designed));
    return button;
}

// A label stands at its designed corner and takes the size of its caption in its font.
StaticLabel* MakeLabel(QWidget* page, const char* name, const WindowDensity& density, QPoint designedCorner,
                       const QString& caption) {
    auto* label = new StaticLabel(caption, page);
    label->setObjectName(name);
    label->move(density.Scale(designedCorner.x()), density.Scale(designedCorner.y()));
    // The size depends on the font inherited from the page, so a later font change would need
    // another adjustSize.
    label->adjustSize();
    return label;
}

QWidget* MakePage(PageControl* pageControl, const char* name, const QString& caption) {
    auto* page = new QWidget(pageControl);
    page->setObjectName(name);
    page->setAutoFillBackground(true);
    page->setFocusPolicy(Qt::NoFocus);
    // Tabs stand in the order in which the pages are made.
    pageControl->addTab(page, caption);
    return page;
}
}  // namespace

TForm1::TForm1(Content content) : TForm1(WindowDensity::OfScreen(), content) {}

TForm1::TForm1(const WindowDensity& density, Content content) : density_(density) {
    SubstituteWindowFont();
    setWindowTitle(QStringLiteral("Parvek_04"));
    // CustomizeWindowHint drops the default decorations, so only those listed appear; there is no
    // maximize button, in keeping with the fixed size.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Set before any child exists, since pages and their controls inherit it and MakeInput
    // measures by it.
    setFont(WindowFont(density.WindowFontPixels()));
    setFixedSize(density.Scale(kClientWidth), density.Scale(kClientHeight));
    move(kFramePosition);
    setAcceptDrops(true);
    // PageControl2 then stays unset until setVisible builds it.
    if (content == Content::BuiltWhenShown) return;

    BuildPageControl();
    // TabSheet1 is not in the list because BuildPageControl has built it already.
    for (QWidget* page : {TabSheet4, TabSheet2, TabSheet3}) BuildPage(page);
}

// The window is mapped by the time QWidget::setVisible returns (the platform window syncs with the
// display server), so what is built here no longer delays its appearance.
void TForm1::setVisible(bool visible) {
    QWidget::setVisible(visible);
    // Holds on the first showing only, and only if the constructor left the pages out.
    if (visible && PageControl2 == nullptr) {
        BuildPageControl();
        // A child added to a visible window stays hidden until shown. The first page was filled
        // while still hidden, so its controls appear along with the page control.
        PageControl2->show();
    }
}

// Makes all four pages but fills only the first; the others stay empty until BuildPage is called
// for them.
void TForm1::BuildPageControl() {
    PageControl2 = new PageControl(this);
    PageControl2->setObjectName("PageControl2");
    PageControl2->setGeometry(density_.Scale(kPageControlGeometry));
    TabSheet1 = MakePage(PageControl2, "TabSheet1", QStringLiteral("Vas по доб. массе"));
    TabSheet4 = MakePage(PageControl2, "TabSheet4", QStringLiteral("Vas по известному объему"));
    TabSheet2 = MakePage(PageControl2, "TabSheet2", QStringLiteral("      Q      "));
    TabSheet3 = MakePage(PageControl2, "TabSheet3", QStringLiteral("О программе"));
    // Must precede BuildPage3, whose input heights and label sizes are taken from this font.
    TabSheet2->setFont(WindowFont(density_.Scale(kPage3FontPixels)));
    PageControl2->setCurrentWidget(TabSheet1);
    BuildPage(TabSheet1);

    // Connected after the first page is in place, because adding the first tab already emits
    // currentChanged and PageShown would run on half-made pages.
    connect(PageControl2, &QTabWidget::currentChanged, this, &TForm1::PageShown);
    // The keyboard starts on the tab row, from where Tab leads to the first field.
    PageControl2->tabBar()->setFocus(Qt::OtherFocusReason);
}

void TForm1::BuildPage(QWidget* page) {
    // A page is made empty; once built, it holds its controls.
    if (page->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly) != nullptr) return;
    {
        // The block ends this object's life once the controls are made, before any of them is
        // shown below.
        const ApplicationFontScope windowFont(font());
        // The builders are numbered by tab position, not by sheet name: BuildPage2 fills TabSheet4
        // and BuildPage3 fills TabSheet2.
        if (page == TabSheet1) BuildPage1();
        if (page == TabSheet4) BuildPage2();
        if (page == TabSheet2) BuildPage3();
        if (page == TabSheet3) BuildAboutPage();
    }
    // Controls added to a page already on the screen stay hidden until shown.
    if (page->isVisible()) {
        for (QWidget* control : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) control->show();
    }
}

// Each page names its fields by the labels beside them (Panel10 by the button under it) and wires
// its buttons to their handlers.
void TForm1::BuildPage1() {
    const WindowDensity& density = density_;
    // Rectangles are x, y, width and height in design pixels. The fields form one column at x 8 in
    // steps of 40, inputs at 8 to 128 and results at 168 to 328; a label at x 104 stands beside
    // each.
    Edit1 = MakeInput(TabSheet1, "Edit1", density, {8, 8, 89, 21}, kWindowFontPixels);
    Edit2 = MakeInput(TabSheet1, "Edit2", density, {8, 48, 89, 21}, kWindowFontPixels);
    Edit3 = MakeInput(TabSheet1, "Edit3", density, {8, 88, 89, 21}, kWindowFontPixels);
    Edit4 = MakeInput(TabSheet1, "Edit4", density, {8, 128, 89, 21}, kWindowFontPixels);
    Panel1 = MakeResult(TabSheet1, "Panel1", density, {8, 168, 89, 25});
    Panel2 = MakeResult(TabSheet1, "Panel2", density, {8, 208, 89, 25});
    Panel3 = MakeResult(TabSheet1, "Panel3", density, {8, 248, 89, 25});
    Panel4 = MakeResult(TabSheet1, "Panel4", density, {8, 288, 89, 25});
    Panel5 = MakeResult(TabSheet1, "Panel5", density, {8, 328, 89, 25});
    BitBtn1 = MakeButton(TabSheet1, "BitBtn1", density, {152, 376, 75, 33}, QStringLiteral("Vas ?"), true);

    Label10 = MakeLabel(TabSheet1, "Label10", density, {104, 16},
                        QStringLiteral("Диаметр диффузора до середины гофра (мм.)"));
    Label11 = MakeLabel(TabSheet1, "Label11", density, {104, 56}, QStringLiteral("Резонансная частота ГГ (Гц.)"));
    Label12 = MakeLabel(TabSheet1, "Label12", density, {104, 96}, QStringLiteral("Масса дополнительного груза (г.)"));
    Label15 =
        MakeLabel(TabSheet1, "Label15", density, {104, 136}, QStringLiteral("Резонансная частота с грузом (Гц.)"));
    Label16 = MakeLabel(TabSheet1, "Label16", density, {104, 176}, QStringLiteral("Площадь диффузора (м.кв.)"));
    // This caption continues in Label19, 16 design pixels lower, as a label holds one line.
    Label17 = MakeLabel(TabSheet1, "Label17", density, {104, 208},
                        QStringLiteral("Масса подвижной системы с соколеблющимся"));
    Label19 = MakeLabel(TabSheet1, "Label19", density, {104, 224}, QStringLiteral("воздухом (г.)"));
    Label18 = MakeLabel(TabSheet1, "Label18", density, {104, 256}, QStringLiteral("Масса подвижной системы (г.)"));
    Label14 = MakeLabel(TabSheet1, "Label14", density, {104, 296}, QStringLiteral("Эквивалентный объем (Vas л.)"));
    Label13 = MakeLabel(TabSheet1, "Label13", density, {104, 336}, QStringLiteral("Присоединенная масса (г.)"));

    // Names are copied from the labels, so the labels must exist by now. PageFieldsText writes the
    // name as the first cell of a field's row, so a field left out here would be copied without a
    // label.
    Edit1->setAccessibleName(Label10->text());
    Edit2->setAccessibleName(Label11->text());
    Edit3->setAccessibleName(Label12->text());
    Edit4->setAccessibleName(Label15->text());
    Panel1->setAccessibleName(Label16->text());
    // Joins the two lines of the caption, so that the name reads as one phrase.
    Panel2->setAccessibleName(Label17->text() + ' ' + Label19->text());
    Panel3->setAccessibleName(Label18->text());
    Panel4->setAccessibleName(Label14->text());
    Panel5->setAccessibleName(Label13->text());
    connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
}

// Fills TabSheet4: three inputs with labels beside them, then a result and a button of the same
// width below.
void TForm1::BuildPage2() {
    const WindowDensity& density = density_;
    Edit10 = MakeInput(TabSheet4, "Edit10", density, {16, 48, 73, 21}, kWindowFontPixels);
    Edit11 = MakeInput(TabSheet4, "Edit11", density, {16, 96, 73, 21}, kWindowFontPixels);
    Edit12 = MakeInput(TabSheet4, "Edit12", density, {16, 144, 73, 21}, kWindowFontPixels);
    Panel10 = MakeResult(TabSheet4, "Panel10", density, {16, 192, 345, 25});
    BitBtn4 = MakeButton(TabSheet4, "BitBtn4", density, {16, 240, 345, 25}, QStringLiteral("Vas ?"), true);

    Label20 = MakeLabel(TabSheet4, "Label20", density, {104, 56},
                        QStringLiteral("Резонанс ГГ без акустического оформления (Гц.)"));
    Label21 = MakeLabel(TabSheet4, "Label21", density, {104, 104}, QStringLiteral("Резонанс ГГ в ящике (Гц.)"));
    Label22 = MakeLabel(TabSheet4, "Label22", density, {104, 152}, QStringLiteral("Объем ящика (л.)"));

    Edit10->setAccessibleName(Label20->text());
    Edit11->setAccessibleName(Label21->text());
    Edit12->setAccessibleName(Label22->text());
    // This result has no label beside it, so its copied row begins with the button's "Vas ?".
    Panel10->setAccessibleName(BitBtn4->text());
    connect(BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
}

void TForm1::BuildPage3() {
    const WindowDensity& density = density_;
    // Two groups share the page: Edit5, Edit6 and Panel6 belong with BitBtn2, the fields below it
    // with BitBtn3. The inputs pass the page's 13-pixel font as their design font, not the
    // window's 11.
    Edit5 = MakeInput(TabSheet2, "Edit5", density, {72, 16, 177, 24}, kPage3FontPixels);
    Edit6 = MakeInput(TabSheet2, "Edit6", density, {72, 48, 177, 24}, kPage3FontPixels);
    Panel6 = MakeResult(TabSheet2, "Panel6", density, {72, 80, 177, 25});
    BitBtn2 = MakeButton(TabSheet2, "BitBtn2", density, {72, 120, 177, 25}, QStringLiteral("Rx ?"), false);
    Edit7 = MakeInput(TabSheet2, "Edit7", density, {72, 160, 177, 24}, kPage3FontPixels);
    Edit8 = MakeInput(TabSheet2, "Edit8", density, {72, 192, 177, 24}, kPage3FontPixels);
    Edit9 = MakeInput(TabSheet2, "Edit9", density, {72, 224, 177, 24}, kPage3FontPixels);
    Panel7 = MakeResult(TabSheet2, "Panel7", density, {72, 256, 177, 25});
    Panel8 = MakeResult(TabSheet2, "Panel8", density, {72, 288, 177, 25});
    Panel9 = MakeResult(TabSheet2, "Panel9", density, {72, 320, 177, 25});
    BitBtn3 = MakeButton(TabSheet2, "BitBtn3", density, {72, 360, 179, 25}, QStringLiteral("Q ?"), false);

    Label1 = MakeLabel(TabSheet2, "Label1", density, {256, 24}, QStringLiteral("R max"));
    Label2 = MakeLabel(TabSheet2, "Label2", density, {256, 56}, QStringLiteral("R e"));
    Label3 = MakeLabel(TabSheet2, "Label3", density, {256, 88}, QStringLiteral("R x"));
    Label4 = MakeLabel(TabSheet2, "Label4", density, {256, 168}, QStringLiteral("F s"));
    Label5 = MakeLabel(TabSheet2, "Label5", density, {256, 200}, QStringLiteral("F 1"));
    Label6 = MakeLabel(TabSheet2, "Label6", density, {256, 232}, QStringLiteral("F 2"));
    Label7 = MakeLabel(TabSheet2, "Label7", density, {256, 264}, QStringLiteral("Q ms"));
    Label8 = MakeLabel(TabSheet2, "Label8", density, {256, 296}, QStringLiteral("Q es"));
    Label9 = MakeLabel(TabSheet2, "Label9", density, {256, 328}, QStringLiteral("Q ts"));

    // The labels follow the fields from top to bottom, skipping the buttons, so Label1 to Label9
    // pair with Edit5, Edit6, Panel6, Edit7 to Edit9 and Panel7 to Panel9.
    Edit5->setAccessibleName(Label1->text());
    Edit6->setAccessibleName(Label2->text());
    Panel6->setAccessibleName(Label3->text());
    Edit7->setAccessibleName(Label4->text());
    Edit8->setAccessibleName(Label5->text());
    Edit9->setAccessibleName(Label6->text());
    Panel7->setAccessibleName(Label7->text());
    Panel8->setAccessibleName(Label8->text());
    Panel9->setAccessibleName(Label9->text());
    connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
    // Ends before a click on "Q ?" runs, since the button takes the focus when pressed.
    connect(Edit6, &QLineEdit::editingFinished, this, [this] { drops_.ReChanged(); });
}

void TForm1::BuildAboutPage() {
    Image1 = new JpegPicture(AboutPictureJpeg(), TabSheet3);
    Image1->setObjectName("Image1");
    // The picture ends at 16 + 169 = 185 and the text starts at 184, so they overlap by one design
    // pixel; the text, created later, lies on top.
    Image1->setGeometry(density_.Scale(QRect(24, 16, 337, 169)));
    Image1->setFocusPolicy(Qt::NoFocus);
    RichEdit1 = new AboutText(TabSheet3);
    RichEdit1->setObjectName("RichEdit1");
    RichEdit1->setGeometry(density_.Scale(QRect(24, 184, 337, 217)));
    // Neither control takes the focus, which is why KeyboardOrder lists no tab stop for this page.
    RichEdit1->setFocusPolicy(Qt::NoFocus);
}

void TForm1::BitBtn1Click() {
    // The calculation gets the window as its CalcWindow and fills the results before the click
    // returns. RunHandler turns an exception into a fault report, so none passes through Qt's
    // event handling.
    RunHandler([this] { calc::CalculateVasByAddedMass(*this); });
}

void TForm1::BitBtn2Click() {
    RunHandler([this] { calc::CalculateRx(*this); });
}

void TForm1::BitBtn3Click() {
    RunHandler([this] { calc::CalculateQFactors(*this); });
}

void TForm1::BitBtn4Click() {
    RunHandler([this] { calc::CalculateVasByBoxVolume(*this); });
}

// Text crosses to the calculations as UTF-8 and comes back from them as UTF-8 in SetCaption and
// ShowNotice.
std::string TForm1::Text(calc::InputField field) const { return Input(field)->text().toStdString(); }

void TForm1::SetCaption(calc::ResultField field, std::string_view text) {
    Result(field)->SetCaption(QString::fromUtf8(text));
}

// The ui:: is needed: without it the name would find this member first, not the free function that
// shows the box.
void TForm1::ShowNotice(std::string_view text) { ui::ShowNotice(QString::fromUtf8(text)); }

void TForm1::FocusInput(calc::InputField field) {
    InputField* edit = Input(field);
    edit->setFocus(Qt::OtherFocusReason);
    // Also when the field already had the focus, or the window gets it back only later.
    edit->selectAll();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    // A drag that fails either test is left unaccepted, so nothing can be dropped.
    if (ReadsMeasurements(*this) && !DroppedLocalFile(*event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dragMoveEvent(QDragMoveEvent* event) {
    // Tested again on each move, so the answer follows ReadsMeasurements if that changes while the
    // drag is over the window.
    if (ReadsMeasurements(*this) && !DroppedLocalFile(*event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString path = DroppedLocalFile(*event->mimeData());
    if (!ReadsMeasurements(*this) || path.isEmpty()) return;
    event->acceptProposedAction();
    // childAt gives the innermost visible child under the pointer, or null where the window is
    // bare, so Drop can receive a null target.
    drops_.Drop(path, childAt(event->position().toPoint()));
}

// The single source of the Tab order: a control missing here cannot be reached with Tab. Entry 0
// is the tab row on every page, and the About page has no other. The current page must already be
// built, as its pointers are read here.
QList<QWidget*> TForm1::KeyboardOrder() const {
    QList<QWidget*> order{PageControl2->tabBar()};
    const QWidget* page = PageControl2->currentWidget();
    if (page == TabSheet1) order << Edit1 << Edit2 << Edit3 << Edit4 << BitBtn1;
    if (page == TabSheet4) order << Edit10 << Edit11 << Edit12 << BitBtn4;
    // BitBtn2 comes first here although it stands below Edit5 and Edit6.
    if (page == TabSheet2) order << BitBtn2 << Edit5 << Edit6 << Edit7 << Edit8 << Edit9 << BitBtn3;
    return order;
}

bool TForm1::focusNextPrevChild(bool next) {
    const QList<QWidget*> order = KeyboardOrder();
    const qsizetype count = order.size();
    const qsizetype at = order.indexOf(focusWidget());
    // Going back adds count - 1 instead of subtracting 1, so the remainder is never negative. The
    // first page has 6 stops: Shift+Tab from the tab row gives (0 + 5) % 6 = 5, the button, and
    // Tab from there gives 6 % 6 = 0. With the focus outside the list, Tab goes to the first entry
    // and Shift+Tab to the last.
    const qsizetype target = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    order[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    // Reports the move as done; with the tab row alone in the list, the focus just stays there.
    return true;
}

// A page shown for the first time is built first. A page change that took the focus away from a
// control of the page left puts it on the first tab stop of the new page, or on the page itself
// where there is none; the tab row keeps the focus.
void TForm1::PageShown() {
    // Has to come before KeyboardOrder, which reads the pointers this sets.
    BuildPage(PageControl2->currentWidget());
    QWidget* focused = focusWidget();
    if (focused == nullptr || focused == PageControl2->tabBar()) return;
    const QList<QWidget*> order = KeyboardOrder();
    // Entry 0 is the tab row, so entry 1 is the page's first stop: Edit1, Edit10 or BitBtn2. The
    // About page has one entry and takes the focus itself; its NoFocus policy bars only mouse and
    // Tab, not setFocus.
    QWidget* target = order.size() > 1 ? order[1] : PageControl2->currentWidget();
    target->setFocus(Qt::OtherFocusReason);
}

InputField* TForm1::Input(calc::InputField field) const {
    using enum calc::InputField;
    // The enumerators hide the members of the same names, so this-> is required to reach the
    // widgets. The pointer is usable only once the field's page is built.
    switch (field) {
    case Edit1: return this->Edit1;
    case Edit2: return this->Edit2;
    case Edit3: return this->Edit3;
    case Edit4: return this->Edit4;
    case Edit5: return this->Edit5;
    case Edit6: return this->Edit6;
    case Edit7: return this->Edit7;
    case Edit8: return this->Edit8;
    case Edit9: return this->Edit9;
    case Edit10: return this->Edit10;
    case Edit11: return this->Edit11;
    case Edit12: return this->Edit12;
    }
    // The switch has no default, so a compiler can warn when a new field code lacks a case;
    // reaching this line is undefined behaviour.
    Q_UNREACHABLE();
}

ResultField* TForm1::Result(calc::ResultField field) const {
    using enum calc::ResultField;
    // Works as Input does, for the result fields: a new panel needs its enumerator, its case here
    // and its creation in a page builder.
    switch (field) {
    case Panel1: return this->Panel1;
    case Panel2: return this->Panel2;
    case Panel3: return this->Panel3;
    case Panel4: return this->Panel4;
    case Panel5: return this->Panel5;
    case Panel6: return this->Panel6;
    case Panel7: return this->Panel7;
    case Panel8: return this->Panel8;
    case Panel9: return this->Panel9;
    case Panel10: return this->Panel10;
    }
    Q_UNREACHABLE();
}

}  // namespace ui

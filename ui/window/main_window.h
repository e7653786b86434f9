// The program's one window, TForm1: a page control with the three calculation pages and the About
// page, built once at its designed layout; the calculations reach its fields as a calc::CalcWindow.
#pragma once

#include <QList>
#include <QWidget>

#include "calc/calc_window.h"
#include "measurement_drop.h"
#include "window_density.h"

namespace ui {

class AboutText;
class InputField;
class JpegPicture;
class PageControl;
class PushButton;
class ResultField;
class StaticLabel;

class TForm1 : public QWidget, public calc::CalcWindow {
    Q_OBJECT

public:
    // When the window's content is built. BuiltNow: all of it, with the window. BuiltWhenShown: the
    // page control and the first page right after the window is first shown (mapped), every other
    // page the first time it is shown; no font is matched before the window is on the screen.
    enum class Content { BuiltNow, BuiltWhenShown };

    // Built for the density of the primary screen.
    explicit TForm1(Content content = Content::BuiltWhenShown);
    explicit TForm1(const WindowDensity& density, Content content = Content::BuiltWhenShown);

    void setVisible(bool visible) override;

    std::string Text(calc::InputField field) const override;
    void SetCaption(calc::ResultField field, std::string_view text) override;
    void ShowNotice(std::string_view text) override;
    void FocusInput(calc::InputField field) override;

    PageControl* PageControl2 = nullptr;
    QWidget* TabSheet1 = nullptr;
    QWidget* TabSheet2 = nullptr;
    QWidget* TabSheet3 = nullptr;
    InputField* Edit1 = nullptr;
    InputField* Edit2 = nullptr;
    InputField* Edit3 = nullptr;
    ResultField* Panel1 = nullptr;
    InputField* Edit4 = nullptr;
    ResultField* Panel2 = nullptr;
    ResultField* Panel3 = nullptr;
    ResultField* Panel4 = nullptr;
    ResultField* Panel5 = nullptr;
    PushButton* BitBtn1 = nullptr;
    PushButton* BitBtn2 = nullptr;
    InputField* Edit5 = nullptr;
    InputField* Edit6 = nullptr;
    InputField* Edit7 = nullptr;
    InputField* Edit8 = nullptr;
    InputField* Edit9 = nullptr;
    ResultField* Panel6 = nullptr;
    ResultField* Panel7 = nullptr;
    ResultField* Panel8 = nullptr;
    ResultField* Panel9 = nullptr;
    PushButton* BitBtn3 = nullptr;
    AboutText* RichEdit1 = nullptr;
    JpegPicture* Image1 = nullptr;
    StaticLabel* Label1 = nullptr;
    StaticLabel* Label2 = nullptr;
    StaticLabel* Label3 = nullptr;
    StaticLabel* Label4 = nullptr;
    StaticLabel* Label5 = nullptr;
    StaticLabel* Label6 = nullptr;
    StaticLabel* Label7 = nullptr;
    StaticLabel* Label8 = nullptr;
    StaticLabel* Label9 = nullptr;
    StaticLabel* Label10 = nullptr;
    StaticLabel* Label11 = nullptr;
    StaticLabel* Label12 = nullptr;
    StaticLabel* Label13 = nullptr;
    StaticLabel* Label14 = nullptr;
    StaticLabel* Label15 = nullptr;
    StaticLabel* Label16 = nullptr;
    StaticLabel* Label17 = nullptr;
    StaticLabel* Label18 = nullptr;
    StaticLabel* Label19 = nullptr;
    QWidget* TabSheet4 = nullptr;
    InputField* Edit10 = nullptr;
    InputField* Edit11 = nullptr;
    StaticLabel* Label20 = nullptr;
    StaticLabel* Label21 = nullptr;
    StaticLabel* Label22 = nullptr;
    PushButton* BitBtn4 = nullptr;
    ResultField* Panel10 = nullptr;
    InputField* Edit12 = nullptr;

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();

protected:
    // A measurement file dropped onto a calculation page fills its fields.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Tab and Shift+Tab walk the tab row and the tab stops of the page shown, wrapping at both ends.
    bool focusNextPrevChild(bool next) override;

private:
    // The page control with its four pages, the first one built.
    void BuildPageControl();
    // Fills a page with its controls once; later calls do nothing.
    void BuildPage(QWidget* page);
    void BuildPage1();
    void BuildPage2();
    void BuildPage3();
    void BuildAboutPage();
    void PageShown();

    // The tab row, then the tab stops of the page shown, in their tab order.
    QList<QWidget*> KeyboardOrder() const;
    InputField* Input(calc::InputField field) const;
    ResultField* Result(calc::ResultField field) const;

    WindowDensity density_;
    MeasurementDrops drops_{*this};
};

}  // namespace ui

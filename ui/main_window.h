// The program's one window, TForm1: a page control with the three calculation pages and the About
// page, built once at its designed layout; the calculations reach its fields as a calc::CalcWindow.
#pragma once

#include <QList>
#include <QWidget>

#include "calc_window.h"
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
    // Built for the density of the primary screen.
    TForm1();
    explicit TForm1(const WindowDensity& density);

    std::string Text(calc::InputField field) const override;
    void SetCaption(calc::ResultField field, std::string_view text) override;
    void ShowNotice(std::string_view text) override;
    void FocusInput(calc::InputField field) override;

    PageControl* PageControl2;
    QWidget* TabSheet1;
    QWidget* TabSheet2;
    QWidget* TabSheet3;
    InputField* Edit1;
    InputField* Edit2;
    InputField* Edit3;
    ResultField* Panel1;
    InputField* Edit4;
    ResultField* Panel2;
    ResultField* Panel3;
    ResultField* Panel4;
    ResultField* Panel5;
    PushButton* BitBtn1;
    PushButton* BitBtn2;
    InputField* Edit5;
    InputField* Edit6;
    InputField* Edit7;
    InputField* Edit8;
    InputField* Edit9;
    ResultField* Panel6;
    ResultField* Panel7;
    ResultField* Panel8;
    ResultField* Panel9;
    PushButton* BitBtn3;
    AboutText* RichEdit1;
    JpegPicture* Image1;
    StaticLabel* Label1;
    StaticLabel* Label2;
    StaticLabel* Label3;
    StaticLabel* Label4;
    StaticLabel* Label5;
    StaticLabel* Label6;
    StaticLabel* Label7;
    StaticLabel* Label8;
    StaticLabel* Label9;
    StaticLabel* Label10;
    StaticLabel* Label11;
    StaticLabel* Label12;
    StaticLabel* Label13;
    StaticLabel* Label14;
    StaticLabel* Label15;
    StaticLabel* Label16;
    StaticLabel* Label17;
    StaticLabel* Label18;
    StaticLabel* Label19;
    QWidget* TabSheet4;
    InputField* Edit10;
    InputField* Edit11;
    StaticLabel* Label20;
    StaticLabel* Label21;
    StaticLabel* Label22;
    PushButton* BitBtn4;
    ResultField* Panel10;
    InputField* Edit12;

public slots:
    void BitBtn1Click();
    void BitBtn2Click();
    void BitBtn3Click();
    void BitBtn4Click();

protected:
    // Tab and Shift+Tab walk the tab row and the tab stops of the page shown, wrapping at both ends.
    bool focusNextPrevChild(bool next) override;

private:
    void BuildPage1(const WindowDensity& density);
    void BuildPage2(const WindowDensity& density);
    void BuildPage3(const WindowDensity& density);
    void BuildAboutPage(const WindowDensity& density);
    void WireButtons();
    void NameFields();
    void PageShown();

    // The tab row, then the tab stops of the page shown, in their tab order.
    QList<QWidget*> KeyboardOrder() const;
    InputField* Input(calc::InputField field) const;
    ResultField* Result(calc::ResultField field) const;
};

}  // namespace ui

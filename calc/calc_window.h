// The four operations a calculation needs of the window; a plain object can stand in for it.
#pragma once

#include <string>
#include <string_view>

namespace calc {

enum class InputField { Edit1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10, Edit11, Edit12 };

enum class ResultField { Panel1, Panel2, Panel3, Panel4, Panel5, Panel6, Panel7, Panel8, Panel9, Panel10 };

class CalcWindow {
public:
    virtual ~CalcWindow() = default;

    // The field's whole current text (UTF-8), untrimmed; an empty field gives "".
    virtual std::string Text(InputField field) const = 0;
    // Replaces what the result field shows.
    virtual void SetCaption(ResultField field, std::string_view text) = 0;
    // Shows the modal notice box and returns when the user has closed it.
    virtual void ShowNotice(std::string_view text) = 0;
    // Gives the input field the keyboard focus, its whole text selected.
    virtual void FocusInput(InputField field) = 0;
};

}  // namespace calc

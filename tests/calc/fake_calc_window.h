// A CalcWindow with no window behind it: holds the field texts and records every effect in order.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "calc_window.h"

namespace calc_test {

using calc::InputField;
using calc::ResultField;

// One effect of a calculation on the window: a caption set, a notice shown or the focus moved.
struct WindowEvent {
    enum class Kind { Caption, Notice, Focus };
    Kind kind;
    int field;  // the number of the Panel or Edit; 0 for a notice
    std::string text;
    bool operator==(const WindowEvent&) const = default;
};

inline int FieldNumber(InputField field) { return static_cast<int>(field) + 1; }
inline int FieldNumber(ResultField field) { return static_cast<int>(field) + 1; }

inline WindowEvent CaptionSet(ResultField panel, std::string text) {
    return {WindowEvent::Kind::Caption, FieldNumber(panel), std::move(text)};
}
inline WindowEvent NoticeShown(std::string text) { return {WindowEvent::Kind::Notice, 0, std::move(text)}; }
inline WindowEvent FocusMoved(InputField edit) { return {WindowEvent::Kind::Focus, FieldNumber(edit), {}}; }

inline void PrintTo(const WindowEvent& event, std::ostream* os) {
    switch (event.kind) {
    case WindowEvent::Kind::Caption: *os << "Panel" << event.field << " := \"" << event.text << '"'; break;
    case WindowEvent::Kind::Notice: *os << "notice \"" << event.text << '"'; break;
    case WindowEvent::Kind::Focus: *os << "focus to Edit" << event.field; break;
    }
}

// A caption no calculation writes: a field that shows it after a run kept its old text.
inline const std::string kOldCaption = "старый текст";

class FakeCalcWindow : public calc::CalcWindow {
public:
    std::string Text(InputField field) const override {
        const auto it = texts_.find(field);
        return it == texts_.end() ? std::string() : it->second;
    }
    void SetCaption(ResultField field, std::string_view text) override {
        captions_[field] = std::string(text);
        events_.push_back(CaptionSet(field, std::string(text)));
    }
    void ShowNotice(std::string_view text) override { events_.push_back(NoticeShown(std::string(text))); }
    void FocusInput(InputField field) override { events_.push_back(FocusMoved(field)); }

    void SetTexts(const std::vector<InputField>& fields, const std::vector<std::string>& texts) {
        for (std::size_t i = 0; i < fields.size() && i < texts.size(); ++i) texts_[fields[i]] = texts[i];
    }
    // Gives every panel a text no calculation writes, so that a kept text shows as such.
    void FillCaptions(const std::string& text) {
        for (int panel = 0; panel <= static_cast<int>(ResultField::Panel10); ++panel)
            captions_[static_cast<ResultField>(panel)] = text;
    }
    std::string Caption(ResultField field) const {
        const auto it = captions_.find(field);
        return it == captions_.end() ? std::string() : it->second;
    }
    const std::vector<WindowEvent>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }

private:
    std::map<InputField, std::string> texts_;
    std::map<ResultField, std::string> captions_;
    std::vector<WindowEvent> events_;
};

}  // namespace calc_test

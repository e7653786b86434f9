// A CalcWindow with no window behind it: it holds the field texts, keeps the captions and records
// every effect of a calculation in order.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/calc_window.h"
#include "window_event.h"

namespace test_support {

inline int FieldNumber(calc::InputField field) { return static_cast<int>(field) + 1; }
inline int FieldNumber(calc::ResultField field) { return static_cast<int>(field) + 1; }

inline WindowEvent CaptionSet(calc::ResultField panel, std::string text) {
    return {WindowEvent::Kind::Caption, FieldNumber(panel), std::move(text)};
}
inline WindowEvent NoticeShown(std::string text) { return {WindowEvent::Kind::Notice, 0, std::move(text)}; }
inline WindowEvent FocusMoved(calc::InputField edit) { return {WindowEvent::Kind::Focus, FieldNumber(edit), {}}; }

// A caption no calculation writes: a field that shows it after a run kept its old text.
inline const std::string kOldCaption = "старый текст";

class RecordingWindow : public calc::CalcWindow {
public:
    RecordingWindow() = default;
    // The texts of Edit1 .. Edit12, at indices 0 .. 11.
    explicit RecordingWindow(const std::array<std::string, 12>& texts) : texts_(texts) {}

    std::string Text(calc::InputField field) const override;
    void SetCaption(calc::ResultField field, std::string_view text) override;
    void ShowNotice(std::string_view text) override;
    void FocusInput(calc::InputField field) override;

    void SetTexts(const std::vector<calc::InputField>& fields, const std::vector<std::string>& texts);
    // Gives every panel the same text, so that a kept text shows as such.
    void FillCaptions(const std::string& text);
    const std::string& Caption(calc::ResultField field) const { return captions_[FieldNumber(field) - 1]; }

    const std::vector<WindowEvent>& Events() const { return events_; }
    void ClearEvents() { events_.clear(); }

private:
    std::array<std::string, 12> texts_;
    std::array<std::string, 10> captions_;
    std::vector<WindowEvent> events_;
};

}  // namespace test_support

/*
 * Keeps captions and logs effects in memory; field numbers count from 1, hence the - 1 at each
 * array access.
 */
#include "recording_window.h"

namespace test_support {

std::string RecordingWindow::Text(calc::InputField field) const { return texts_[FieldNumber(field) - 1]; }

void RecordingWindow::SetCaption(calc::ResultField field, std::string_view text) {
    captions_[FieldNumber(field) - 1] = text;
    events_.push_back(CaptionSet(field, std::string(text)));
}

void RecordingWindow::ShowNotice(std::string_view text) { events_.push_back(NoticeShown(std::string(text))); }

void RecordingWindow::FocusInput(calc::InputField field) { events_.push_back(FocusMoved(field)); }

void RecordingWindow::SetTexts(const std::vector<calc::InputField>& fields, const std::vector<std::string>& texts) {
    // Stops at the shorter list; fields without a text keep theirs.
    for (std::size_t i = 0; i < fields.size() && i < texts.size(); ++i) texts_[FieldNumber(fields[i]) - 1] = texts[i];
}

// Logs no event, so Events() holds only what came through the window's interface.
void RecordingWindow::FillCaptions(const std::string& text) { captions_.fill(text); }

}  // namespace test_support

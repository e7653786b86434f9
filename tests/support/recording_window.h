// A CalcWindow with no window behind it: it serves fixed field texts and records what the
// engine's calculation does, so the run can be set beside the reference's.
#pragma once

#include "calc_window.h"
#include "reference_calculations.h"
#include "window_events.h"

namespace differential {

class RecordingWindow : public calc::CalcWindow {
public:
    explicit RecordingWindow(const FieldTexts& texts) : texts_(texts) {}

    std::string Text(calc::InputField field) const override;
    void SetCaption(calc::ResultField field, std::string_view text) override;
    void ShowNotice(std::string_view text) override;
    void FocusInput(calc::InputField field) override;

    const std::vector<WindowEvent>& Events() const { return events_; }

private:
    const FieldTexts& texts_;
    std::vector<WindowEvent> events_;
};

struct EngineRun {
    CalculationRun run;
    int pendingFlags;  // floating-point exception flags the calculation left raised
};

// Runs the engine's calculation with the given mark, catching what leaves it as the UI would.
EngineRun EngineCalculate(Calculation calculation, const FieldTexts& texts, std::string_view mark);

}  // namespace differential

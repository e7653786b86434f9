#include "recording_window.h"

#include <cfenv>
#include <string>

#include "calculations.h"
#include "decimal_mark.h"
#include "exceptions.h"

namespace differential {

std::string RecordingWindow::Text(calc::InputField field) const { return texts_[static_cast<int>(field)]; }

void RecordingWindow::SetCaption(calc::ResultField field, std::string_view text) {
    events_.push_back({WindowEvent::Kind::Caption, static_cast<int>(field) + 1, std::string(text)});
}

void RecordingWindow::ShowNotice(std::string_view text) {
    events_.push_back({WindowEvent::Kind::Notice, 0, std::string(text)});
}

void RecordingWindow::FocusInput(calc::InputField field) {
    events_.push_back({WindowEvent::Kind::Focus, static_cast<int>(field) + 1, ""});
}

EngineRun EngineCalculate(Calculation calculation, const FieldTexts& texts, std::string_view mark) {
    calc::LoadDecimalMark(mark);
    RecordingWindow window(texts);
    CalculationRun run;
    std::feclearexcept(FE_ALL_EXCEPT);
    try {
        switch (calculation) {
            case Calculation::VasByAddedMass: calc::CalculateVasByAddedMass(window); break;
            case Calculation::Rx: calc::CalculateRx(window); break;
            case Calculation::QFactors: calc::CalculateQFactors(window); break;
            case Calculation::VasByBoxVolume: calc::CalculateVasByBoxVolume(window); break;
        }
    } catch (const calc::Exception& exception) {
        run.faultMessage = exception.Message();
        if (dynamic_cast<const calc::EZeroDivide*>(&exception)) {
            run.fault = Fault::ZeroDivide;
        } else if (dynamic_cast<const calc::EInvalidOp*>(&exception)) {
            run.fault = Fault::InvalidOp;
        } else if (dynamic_cast<const calc::EOverflow*>(&exception)) {
            run.fault = Fault::Overflow;
        } else {
            run.fault = Fault::Other;
            run.faultMessage = std::string(exception.ClassName()) + ": " + exception.Message();
        }
    }
    const int pendingFlags = std::fetestexcept(FE_ALL_EXCEPT);
    run.events = window.Events();
    return {run, pendingFlags};
}

}  // namespace differential

/*
 * Runs the engine's datasheet on a recording sink and converts the outcome into a DatasheetRun,
 * with figures, input error and fault in the reference's form.
 */
#include "engine_datasheet.h"

#include <cfenv>
#include <string>

#include "calc/decimal_mark.h"
#include "calc/driver_datasheet.h"
#include "engine_calculation.h"
#include "tests/support/recording_datasheet.h"

namespace differential {

namespace {

// Maps by name, so the two enums need not share numeric values. None, or a value outside the enum,
// ends at the final return.
calc::MovingMassSource EngineSource(MassSource source) {
    switch (source) {
    case MassSource::AddedMass: return calc::MovingMassSource::AddedMass;
    case MassSource::BoxVolume: return calc::MovingMassSource::BoxVolume;
    case MassSource::Known: return calc::MovingMassSource::Known;
    case MassSource::None: break;
    }
    return calc::MovingMassSource::None;
}

}  // namespace

EngineDatasheetRun EngineDatasheet(const DatasheetTexts& texts, std::string_view mark) {
    calc::LoadDecimalMark(mark);
    calc::DatasheetInputs inputs;
    inputs.texts = texts.texts;
    inputs.massSource = EngineSource(texts.massSource);
    DatasheetRun run;
    test_support::RecordingDatasheet sink;
    std::feclearexcept(FE_ALL_EXCEPT);
    try {
        calc::CalculateDriverDatasheet(inputs, sink);
    } catch (const calc::Exception& exception) {
        RecordFault(exception, run.fault, run.faultMessage);
    }
    // Read before the figures are converted, so that work cannot add flags of its own.
    const int pendingFlags = std::fetestexcept(FE_ALL_EXCEPT);
    for (const auto& [figure, text] : sink.Figures()) run.figures.emplace_back(calc::DatasheetKey(figure), text);
    // Without an input error both fields keep their initial values; the tests take an inputAtFault
    // of 0 or more as an error.
    if (sink.InputError()) {
        run.inputAtFault = static_cast<int>(sink.InputError()->input);
        run.notice = sink.InputError()->notice;
    }
    return {run, pendingFlags};
}

}  // namespace differential

/*
 * Runs one engine calculation on a recording window and turns what happened into the reference's
 * terms: events, fault, message and pending floating-point flags.
 */
#include "engine_calculation.h"

#include <cfenv>
#include <string>

#include "calc/calculations.h"
#include "calc/decimal_mark.h"
#include "calc/exceptions.h"
#include "tests/support/recording_window.h"

namespace differential {

// An exception outside the three named classes becomes Fault::Other, and its message gains the
// class name, since the fault alone would not tell which it was.
void RecordFault(const calc::Exception& exception, Fault& fault, std::string& message) {
    message = exception.Message();
    if (dynamic_cast<const calc::EZeroDivide*>(&exception)) {
        fault = Fault::ZeroDivide;
    } else if (dynamic_cast<const calc::EInvalidOp*>(&exception)) {
        fault = Fault::InvalidOp;
    } else if (dynamic_cast<const calc::EOverflow*>(&exception)) {
        fault = Fault::Overflow;
    } else {
        fault = Fault::Other;
        message = std::string(exception.ClassName()) + ": " + exception.Message();
    }
}

EngineRun EngineCalculate(Calculation calculation, const FieldTexts& texts, std::string_view mark) {
    calc::LoadDecimalMark(mark);
    test_support::RecordingWindow window(texts);
    CalculationRun run;
    // Cleared last before the calculation, so that the flags read afterwards were raised by it and
    // not by the setup.
    std::feclearexcept(FE_ALL_EXCEPT);
    try {
        switch (calculation) {
        case Calculation::VasByAddedMass: calc::CalculateVasByAddedMass(window); break;
        case Calculation::Rx: calc::CalculateRx(window); break;
        case Calculation::QFactors: calc::CalculateQFactors(window); break;
        case Calculation::VasByBoxVolume: calc::CalculateVasByBoxVolume(window); break;
        }
    } catch (const calc::Exception& exception) {
        RecordFault(exception, run.fault, run.faultMessage);
    }
    const int pendingFlags = std::fetestexcept(FE_ALL_EXCEPT);
    // Taken after a fault too, so the results shown before it are compared as well.
    run.events = window.Events();
    return {run, pendingFlags};
}

}  // namespace differential

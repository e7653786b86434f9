// Each calculation through a window whose field texts come from the input, under any decimal
// mark: the outcome is one of the four kinds (completed, stopped by an empty field, input error,
// fault), the window sees what the exact reference model's window sees, and no floating-point
// flag is left raised.
// Input: a byte that picks the calculation, a byte that picks the mark, then the texts of its
// input fields in order, each ended by a line feed; a backslash takes the next byte as it is.
#include <cstdint>
#include <string>
#include <vector>

#include "tests/differential/engine_calculation.h"
#include "fuzz_check.h"
#include "fuzz_decimal_mark.h"
#include "tests/differential/reference_calculations.h"
#include "tests/differential/window_events.h"

namespace {

using differential::Calculation;
using differential::CalculationRun;
using differential::Fault;
using differential::WindowEvent;

struct CalculationFields {
    Calculation calculation;
    std::vector<int> edits;
    std::vector<int> panels;
};

const CalculationFields kCalculations[] = {
    {Calculation::VasByAddedMass, {1, 2, 3, 4}, {1, 2, 3, 4, 5}},
    {Calculation::Rx, {5, 6}, {6}},
    {Calculation::QFactors, {5, 6, 7, 8, 9}, {7, 8, 9}},
    {Calculation::VasByBoxVolume, {10, 11, 12}, {10}},
};

std::vector<std::string> FieldTexts(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> texts(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\\' && i + 1 < size) {
            texts.back() += static_cast<char>(data[++i]);
        } else if (data[i] == '\n') {
            texts.emplace_back();
        } else {
            texts.back() += static_cast<char>(data[i]);
        }
    }
    return texts;
}

bool CaptionsInOrder(const std::vector<WindowEvent>& events, const std::vector<int>& panels) {
    if (events.size() > panels.size()) return false;
    for (std::size_t i = 0; i < events.size(); ++i)
        if (events[i].kind != WindowEvent::Kind::Caption || events[i].field != panels[i]) return false;
    return true;
}

// Completed: every result written, in order. Stopped: nothing at all. Input error: the notice
// "Ошибка" and the field's text, then the focus on that field of the input list. Fault: one of
// the three floating-point faults after the results before it were written.
bool IsOneOfTheFourOutcomes(const CalculationRun& run, const CalculationFields& fields,
                            const differential::FieldTexts& texts) {
    const auto& events = run.events;
    switch (run.fault) {
    case Fault::None:
        if (events.empty()) return true;
        if (events.size() == 2 && events[0].kind == WindowEvent::Kind::Notice &&
            events[1].kind == WindowEvent::Kind::Focus) {
            const int edit = events[1].field;
            bool listed = false;
            for (const int e : fields.edits) listed = listed || e == edit;
            return listed && events[0].text == "Ошибка" + texts[edit - 1];
        }
        return events.size() == fields.panels.size() && CaptionsInOrder(events, fields.panels);
    case Fault::ZeroDivide:
    case Fault::InvalidOp:
    case Fault::Overflow: return events.size() < fields.panels.size() && CaptionsInOrder(events, fields.panels);
    case Fault::Other: return false;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const CalculationFields& fields = kCalculations[data[0] % std::size(kCalculations)];
    const std::string mark = fuzz::LoadMarkFor(data[1]);
    const std::vector<std::string> given = FieldTexts(data + 2, size - 2);
    differential::FieldTexts texts;
    for (std::size_t i = 0; i < fields.edits.size() && i < given.size(); ++i) texts[fields.edits[i] - 1] = given[i];

    const differential::EngineRun got = differential::EngineCalculate(fields.calculation, texts, mark);
    const CalculationRun expected = differential::ReferenceCalculate(fields.calculation, texts, mark);
    const auto inputs = [&] {
        std::string text = "mark " + differential::Quoted(mark);
        for (const int edit : fields.edits)
            text += " Edit" + std::to_string(edit) + "=" + differential::Quoted(texts[edit - 1]);
        return text;
    };
    fuzz::Require(IsOneOfTheFourOutcomes(got.run, fields, texts),
                  [&] { return inputs() + ": no outcome of the four: " + differential::Describe(got.run); });
    fuzz::Require(got.run == expected, [&] {
        return inputs() + "\n  expected: " + differential::Describe(expected) +
               "\n  got:      " + differential::Describe(got.run);
    });
    fuzz::Require(got.pendingFlags == 0, [&] {
        return inputs() + ": the calculation left flags raised: " + std::to_string(got.pendingFlags);
    });
    return 0;
}

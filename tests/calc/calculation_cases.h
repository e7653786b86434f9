// The four calculations with their fields and a worked example each, so that a test can drive
// any of them alike. The example texts use a comma as the decimal mark.
#pragma once

#include <string>
#include <vector>

#include "calc/calc_window.h"
#include "calc/calculations.h"

namespace calc_test {

struct CalculationCase {
    const char* name;
    void (*run)(calc::CalcWindow&);
    std::vector<calc::InputField> inputs;
    std::vector<calc::ResultField> results;
    std::vector<std::string> exampleInputs;
    std::vector<std::string> exampleResults;
};

// Expected texts come from exact rational arithmetic that rounds every operation to a 64-bit
// significand and every store to a double, then keeps 15 digits, rounding half up on the 16th;
// the comments quote the stored doubles to 20 digits.
inline const CalculationCase kVasByAddedMass{
    "VasByAddedMass",
    calc::CalculateVasByAddedMass,
    {calc::InputField::Edit1, calc::InputField::Edit2, calc::InputField::Edit3, calc::InputField::Edit4},
    {calc::ResultField::Panel1, calc::ResultField::Panel2, calc::ResultField::Panel3, calc::ResultField::Panel4,
     calc::ResultField::Panel5},
    {"100", "50", "10", "40"},
    {
        "0,00785375",         // 0.0078537499999999999620
        "17,7777777777778",   // 17.777777777777778567
        "17,3775719082978",   // 17.377571908297813508
        "5,10715768971278",   // 5.1071576897127810568
        "0,400205869479965",  // 0.40020586947996505955
    },
};

inline const CalculationCase kRx{
    "Rx",        calc::CalculateRx,    {calc::InputField::Edit5, calc::InputField::Edit6}, {calc::ResultField::Panel6},
    {"40", "6"}, {"15,4919333848297"},  // 15.491933384829668086
};

inline const CalculationCase kQFactors{
    "QFactors",
    calc::CalculateQFactors,
    {calc::InputField::Edit5, calc::InputField::Edit6, calc::InputField::Edit7, calc::InputField::Edit8,
     calc::InputField::Edit9},
    {calc::ResultField::Panel7, calc::ResultField::Panel8, calc::ResultField::Panel9},
    {"40", "6", "32", "25", "41"},
    {
        "5,16397779494322",   // 5.1639777949432223991
        "0,911290199107627",  // 0.91129019910762742995
        "0,774596669241483",  // 0.77459666924148329326
    },
};

inline const CalculationCase kVasByBoxVolume{
    "VasByBoxVolume",
    calc::CalculateVasByBoxVolume,
    {calc::InputField::Edit10, calc::InputField::Edit11, calc::InputField::Edit12},
    {calc::ResultField::Panel10},
    {"32", "50", "20"},
    {"28,828125"},  // (2500 / 1024 - 1) * 20, exact
};

inline const std::vector<const CalculationCase*> kAllCalculations{&kVasByAddedMass, &kRx, &kQFactors, &kVasByBoxVolume};

}  // namespace calc_test

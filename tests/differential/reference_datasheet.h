// The driver's datasheet on the exact model: the same texts read, the same figures from the same
// stored values in the same order of operations, each fault raised where the engine raises it.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "window_events.h"

namespace differential {

enum class MassSource { None, AddedMass, BoxVolume, Known };

// The texts in the engine's order of inputs: Fs Rmax Re F1 F2 D Sd M Fm Vb Fc Mms Qms Qes; "" where
// not given.
inline constexpr int kDatasheetTexts = 14;
struct DatasheetTexts {
    std::array<std::string, kDatasheetTexts> texts;
    MassSource massSource = MassSource::None;
};

struct DatasheetRun {
    std::vector<std::pair<std::string, std::string>> figures;  // key and text, in the order written
    int inputAtFault = -1;                                     // the index of the text that did not convert, or -1
    std::string notice;                                        // its notice
    Fault fault = Fault::None;
    std::string faultMessage;
    friend bool operator==(const DatasheetRun&, const DatasheetRun&) = default;
};

// A readable form with the bytes of every text escaped, for failure messages.
std::string Describe(const DatasheetRun& run);

DatasheetRun ReferenceDatasheet(const DatasheetTexts& texts, std::string_view mark);

}  // namespace differential

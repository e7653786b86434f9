// Which columns of a measurement file hold the frequency, |Z| and phase, or the real and imaginary
// parts of Z, as the names in its header line say, and in which units.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace curve {

constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);

struct ColumnLayout {
    std::size_t frequency = 0;
    std::size_t magnitude = 1;  // |Z|, or the real part where `complex`
    std::size_t phase = 2;      // the phase, or the imaginary part where `complex`; kNoColumn: none
    bool complex = false;
    int frequencyScale = 0;  // the power of ten of the frequency's unit: 3 for kHz, 6 for MHz
    bool radians = false;

    // Frequency, |Z| and phase (or none) in the first columns, the frequency in Hz.
    bool InPlace() const {
        return frequency == 0 && magnitude == 1 && (phase == 2 || phase == kNoColumn) && frequencyScale == 0;
    }
};

// What separates the fields of the data lines: blanks (spaces, or tabs where a tab is among them),
// semicolons or commas.
enum class FieldSeparator { Spaces, Tabs, Semicolons, Commas };

// The columns the header names, for data lines of `dataFields` fields split at `separator`. Names
// match by their first word in any letter case, a unit in ( ) or [ ] or after "/" belonging to the
// name before it. A frequency or |Z| column the header does not name keeps its place, where no other
// known name stands; a phase column only where the header names nothing. A header without a known
// name, or with another known name in the frequency's place and no frequency, is a title: the places
// stay. Nothing where the header names a frequency column but neither |Z| nor a real and an
// imaginary part.
std::optional<ColumnLayout> ColumnsNamed(std::string_view header, FieldSeparator separator, std::size_t dataFields);

}  // namespace curve

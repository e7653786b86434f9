// A found value as the number text a user would type into a field: rounded to a fixed number of
// decimals, written with the user's decimal mark.
#pragma once

#include <string>
#include <string_view>

namespace curve {

constexpr int kFrequencyDecimals = 2;  // 0.01 Hz
constexpr int kImpedanceDecimals = 3;  // 0.001 ohm

// "45,01" for (45.0123, 2, ","): the value rounded half away from zero to `decimals` places, every
// place written, no exponent, independent of the C locale. Any finite value not below zero; at most
// 6 decimals.
std::string FieldText(double value, int decimals, std::string_view mark);

// "4,503" for (4.5031, 4, ","): the value to `digits` significant digits, as FieldText writes it; a
// value below 1 keeps at most FieldText's 6 decimals. Any finite value above zero.
std::string SignificantText(double value, int digits, std::string_view mark);

}  // namespace curve

// The steps every calculation shares: empty test, guarded conversion of the inputs,
// and results that are stored as doubles and written one by one.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calc_window.h"
#include "extended.h"

namespace calc {

// The value of a field's text as a calculation takes it (trimmed, parsed, stored as a double), or
// none where it holds no number; the floating-point unit is left reset after a failure.
std::optional<double> ConvertField(std::string_view text);

// The notice for a field whose text does not convert: "Ошибка" and the untrimmed text.
std::string InputErrorNotice(std::string_view text);

// Reads the input fields in order. Returns nothing when one is empty (nothing is shown)
// or when one does not convert ("Ошибка" and its untrimmed text is shown and the field
// gets the focus); otherwise the value of each field as a double.
template <std::size_t N>
std::optional<std::array<double, N>> ReadInputs(CalcWindow& window, const std::array<InputField, N>& fields);

// Stores the value as a double (EOverflow beyond the double range), formats it and writes
// it into the result field; returns the stored double for later steps.
double ShowResult(CalcWindow& window, ResultField field, Extended value);

// The untyped core of ReadInputs: fills values[i] for fields[i], texts[i] holding the field's text
// so that each field is read once; false when the calculation ends.
bool ReadInputValues(CalcWindow& window, std::span<const InputField> fields, std::span<std::string> texts,
                     std::span<double> values);

template <std::size_t N>
std::optional<std::array<double, N>> ReadInputs(CalcWindow& window, const std::array<InputField, N>& fields) {
    std::array<std::string, N> texts;
    std::array<double, N> values{};
    if (!ReadInputValues(window, fields, texts, values)) return std::nullopt;
    return values;
}

}  // namespace calc

/*
 * Carries values between the window's texts and the formulas: texts become doubles on the way in,
 * extended results become doubles and then captions on the way out. Input faults end here in a
 * notice, while a fault in ShowResult passes to the caller.
 */
#include "calculation_procedure.h"

#include <exception>
#include <string>

#include "checked_arithmetic.h"
#include "floating_point_env.h"
#include "number_text.h"

namespace calc {

namespace {
constexpr std::string_view kInputErrorPrefix = "Ошибка";
}  // namespace

// Any failure while a field is read, trimmed, parsed and stored is an input error of that field.
std::optional<double> ConvertField(std::string_view text) {
    try {
        return StoreDouble(ParseNumber(TrimBlanksView(text)));
    } catch (const std::exception&) {
        ResetFloatingPoint();
        return std::nullopt;
    }
}

std::string InputErrorNotice(std::string_view text) { return std::string(kInputErrorPrefix) + std::string(text); }

bool ReadInputValues(CalcWindow& window, std::span<const InputField> fields, std::span<std::string> texts,
                     std::span<double> values) {
    // All fields are tested for empty before one is converted, so an empty last field ends the run
    // silently even when the first holds no number.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        texts[i] = window.Text(fields[i]);
        if (texts[i].empty()) return false;
    }
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const std::optional<double> value = ConvertField(texts[i]);
        if (!value) {
            window.ShowNotice(InputErrorNotice(texts[i]));
            window.FocusInput(fields[i]);
            return false;
        }
        values[i] = *value;
    }
    return true;
}

double ShowResult(CalcWindow& window, ResultField field, Extended value) {
    // Storing comes first: an overflow throws before the caption changes, and later steps get the
    // very double that is shown.
    const double stored = StoreDouble(value);
    window.SetCaption(field, FormatNumberInPlace(stored).View());
    return stored;
}

}  // namespace calc

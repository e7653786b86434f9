/*
 * Builds the plot's texts from characters and digits. Integers, coordinates and scaled decimals
 * share one digit writer, so no locale can change their decimal mark. Found values take their
 * digits from the field formatter instead and are then trimmed.
 */
#include "svg_text.h"

#include <cmath>
#include <cstddef>

#include "curve/field_text.h"

namespace plot {

std::string Escaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string IntegerText(unsigned long long value) {
    std::string digits;
    // The loop runs at least once, so zero gives "0" and not an empty text.
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + value % 10));
        value /= 10;
    } while (value != 0);
    return digits;
}

void AppendCoordinate(std::string& out, double value) {
    // Rounding comes before the sign is chosen, so -0.04 gives "0" and not "-0", while -3.46
    // becomes -35 tenths and gives "-3.5".
    const long long tenths = std::llround(value * 10);
    if (tenths < 0) out += '-';
    const unsigned long long magnitude = static_cast<unsigned long long>(tenths < 0 ? -tenths : tenths);
    out += IntegerText(magnitude / 10);
    if (magnitude % 10 != 0) {
        out += '.';
        out += static_cast<char>('0' + magnitude % 10);
    }
}

std::string Coordinate(double value) {
    std::string out;
    AppendCoordinate(out, value);
    return out;
}

std::string Attribute(const char* name, double value) {
    return std::string(" ") + name + "=\"" + Coordinate(value) + "\"";
}

std::string ScaledText(unsigned long long digits, int power, std::string_view mark) {
    std::string text = IntegerText(digits);
    if (power >= 0) {
        // Zero takes no further zeros, or 0 with power 3 would read "0000".
        if (digits != 0) text.append(static_cast<std::size_t>(power), '0');
        return text;
    }
    const auto places = static_cast<std::size_t>(-power);
    // Pads until one digit stands before the mark: 5 with power -2 becomes "005", then "0,05".
    if (text.size() <= places) text.insert(0, places + 1 - text.size(), '0');
    text.insert(text.size() - places, mark);
    return text;
}

bool Showable(double value) { return std::isfinite(value) && value >= 0 && value < 1e12; }

std::string ShortText(double value, std::string_view mark) {
    std::string text = curve::FieldText(value, curve::kFrequencyDecimals, mark);
    // The trimming relies on a mark to stop at: "20000,00" shrinks to "20000," and then loses the
    // mark. Without one, the zeros of the whole number would go too.
    const std::size_t end = text.find_last_not_of('0');
    text.erase(end + 1);
    if (text.size() >= mark.size() && text.compare(text.size() - mark.size(), mark.size(), mark) == 0) {
        text.erase(text.size() - mark.size());
    }
    return text;
}

}  // namespace plot

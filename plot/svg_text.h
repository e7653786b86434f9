// The texts the plot is written in: markup escaped, coordinates with a period whatever the locale,
// and the exact decimal texts of ticks and found values in the user's mark.
#pragma once

#include <string>
#include <string_view>

namespace plot {

// The text with the five characters that are markup written as entities.
std::string Escaped(std::string_view text);

std::string IntegerText(unsigned long long value);

// A coordinate to one decimal with a period, the decimal left out when it is zero: "12", "-3.5".
// The value must be within ±9·10^17, which the drawing's clamped coordinates are.
void AppendCoordinate(std::string& out, double value);
std::string Coordinate(double value);

// ` name="value"` with the value as a coordinate.
std::string Attribute(const char* name, double value);

// The exact decimal text of digits·10^power: 25, -2 gives "0,25" with the mark ",".
std::string ScaledText(unsigned long long digits, int power, std::string_view mark);

// Whether a found value can be shown as a field shows it: finite, not negative and below 10^12.
bool Showable(double value);

// A showable value for the description, without the zeros a field would pad it with: "20000", "1,5".
std::string ShortText(double value, std::string_view mark);

}  // namespace plot

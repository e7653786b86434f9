#include "fuzz_decimal_mark.h"

#include <array>
#include <string_view>

#include "calc/decimal_mark.h"
#include "fuzz_check.h"

namespace fuzz {

namespace {
// U+066B Arabic decimal separator, U+00B7 middle dot, U+060C Arabic comma, a four-byte character,
// two characters, and nothing at all.
constexpr std::array<std::string_view, 6> kOtherSeparators = {"\u066B", "\u00B7", "\u060C", "\U0001D7CE", ", ", ""};
// The first four are one character each and so become the mark.
constexpr std::size_t kOneCharacterSeparators = 4;

bool IsOneCharacter(std::uint8_t choice) {
    return choice < 0x80 || (choice - 0x80) % kOtherSeparators.size() < kOneCharacterSeparators;
}
}  // namespace

std::string SeparatorFor(std::uint8_t choice) {
    if (choice < 0x80) return std::string(1, static_cast<char>(choice));
    return std::string(kOtherSeparators[(choice - 0x80) % kOtherSeparators.size()]);
}

std::string LoadMarkFor(std::uint8_t choice) {
    const std::string separator = SeparatorFor(choice);
    calc::LoadDecimalMark(separator);
    const std::string mark(calc::DecimalMark());
    Require(mark == (IsOneCharacter(choice) ? separator : std::string(".")),
            [&] { return "the separator " + separator + " gave the decimal mark " + mark; });
    return mark;
}

}  // namespace fuzz

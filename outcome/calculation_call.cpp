/*
 * Checks a call's command name, decimal mark and number of values, then runs the calculation. Each
 * failed check throws CallError, so nothing is calculated for a malformed call. The mark is loaded
 * as shared state outside the outcome, and before the values are counted, so a call refused for
 * its count has already changed the mark.
 */
#include "calculation_call.h"

#include <string>

#include "calc/decimal_mark.h"
#include "calc/utf8_character.h"

namespace outcome {

namespace {
// The code of the one character of a well-formed UTF-8 mark.
char32_t CodeOf(std::string_view mark) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(mark[i]); };
    // The length alone picks the layout, so the mark must already be known to be exactly one
    // well-formed character; an empty one would reach the four-byte case.
    switch (mark.size()) {
    case 1: return byte(0);
    // For the bytes C2 B7, 0x02 << 6 gives 0x80, and with 0x37 from the second byte the code is
    // 0xB7.
    case 2: return (byte(0) & 0x1Fu) << 6 | (byte(1) & 0x3Fu);
    case 3: return (byte(0) & 0x0Fu) << 12 | (byte(1) & 0x3Fu) << 6 | (byte(2) & 0x3Fu);
    default: return (byte(0) & 0x07u) << 18 | (byte(1) & 0x3Fu) << 12 | (byte(2) & 0x3Fu) << 6 | (byte(3) & 0x3Fu);
    }
}

struct CodeRange {
    char32_t first;
    char32_t last;
};

// Unicode's blanks (Zs, Zl, Zp), controls (Cc) and format characters (Cf).
constexpr CodeRange kUnfitForMark[] = {
    {0x0000, 0x0020},   {0x007F, 0x00A0},   {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},
    {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x1680, 0x1680},
    {0x180E, 0x180E},   {0x2000, 0x200F},   {0x2028, 0x202F},   {0x205F, 0x2064},   {0x2066, 0x206F},
    {0x3000, 0x3000},   {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

// A digit, a sign or an exponent letter would change what a number text says.
bool HasMeaningInNumbers(char32_t code) {
    return (code >= '0' && code <= '9') || code == '+' || code == '-' || code == 'e' || code == 'E';
}

bool IsUnfitForMark(char32_t code) {
    for (const CodeRange& range : kUnfitForMark) {
        // Both ends belong to the range, so the no-break space 0x00A0 is refused by the second
        // entry.
        if (code >= range.first && code <= range.last) return true;
    }
    return HasMeaningInNumbers(code);
}
}  // namespace

const CalculationCommand& CommandNamed(std::string_view name) {
    const CalculationCommand* command = FindCalculationCommand(name);
    if (command == nullptr) throw CallError("unknown command " + std::string(name));
    return *command;
}

void CheckValueCount(const CalculationCommand& command, std::size_t count) {
    if (count != command.inputs.size())
        throw CallError(std::string(command.name) + " takes " + std::to_string(command.inputs.size()) +
                        " values, not " + std::to_string(count));
}

void LoadCallerDecimalMark(std::string_view mark) {
    const calc::Utf8Step step = calc::NextUtf8Character(mark);
    // A step shorter than the mark means that more characters follow, as in "ab". This test must
    // come before CodeOf, which relies on it.
    if (mark.empty() || !step.wellFormed || step.length != mark.size())
        throw CallError("the decimal mark must be one character");
    if (IsUnfitForMark(CodeOf(mark)))
        throw CallError(
            "the decimal mark cannot be a blank, a digit, a sign, an exponent letter, or a control or format "
            "character");
    // Reached only when both checks have passed, so a refused mark leaves the previous one loaded.
    calc::LoadDecimalMark(mark);
}

CallOutcome RunCall(std::string_view command, std::span<const std::string_view> values,
                    std::optional<std::string_view> mark) {
    const CalculationCommand& named = CommandNamed(command);
    if (mark) LoadCallerDecimalMark(*mark);
    CheckValueCount(named, values.size());
    CalculationRun run(named);
    // The outcome is copied out here, because Run returns a reference into the local run object.
    return {named, run.Run(values)};
}

}  // namespace outcome

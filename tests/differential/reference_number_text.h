// Reference TrimBlanks, ParseNumber and FormatNumber, written step by step on the exact model,
// independent of the engine's code.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "exact_formats.h"

namespace differential {

std::string ReferenceTrimBlanks(std::string_view text);

// The value of the text read with the given mark; empty when the text is not a number
// or an operation overflowed the extended range.
std::optional<Ext> ReferenceParseNumber(std::string_view text, std::string_view mark);

// The general format with 15 significant digits, taking the decimal exponent from the exact value.
std::string ReferenceFormatNumber(const Ext& value, std::string_view mark);

}  // namespace differential

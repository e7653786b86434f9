// The decimal separator a fuzz input picks with one byte, loaded as the platform would report it.
#pragma once

#include <cstdint>
#include <string>

namespace fuzz {

// A byte below 128 gives that one ASCII character; a higher byte picks one of a few separators
// that are a non-ASCII character, longer than one character, or empty.
std::string SeparatorFor(std::uint8_t choice);

// Loads SeparatorFor(choice) as the locale's separator and returns the mark then in force.
// A separator of one character must become the mark itself; any other gives ".".
std::string LoadMarkFor(std::uint8_t choice);

}  // namespace fuzz

/*
 * Copies a number's text part by part, checking each against JSON's grammar, with no conversion to
 * double on the way. The copy is built aside, so a failure leaves no half-written number in the
 * output.
 */
#include "json_number.h"

namespace outcome {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The length of the run of digits at the start of the text.
std::size_t DigitsAt(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && IsDigit(text[n])) ++n;
    return n;
}

}  // namespace

void AppendJsonNumber(std::string& out, std::string_view text, std::string_view mark) {
    // JSON's grammar: -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
    std::string number;
    std::string_view rest = text;
    if (rest.starts_with('-')) {
        number += '-';
        rest.remove_prefix(1);
    }
    const std::size_t integer = DigitsAt(rest);
    // A leading zero must stand alone: 0 and 10 pass, 007 does not. Texts without digits, such as
    // INF, fail here too.
    bool valid = integer > 0 && (integer == 1 || rest[0] != '0');
    number += rest.substr(0, integer);
    rest.remove_prefix(integer);
    // An empty mark would match anywhere and demand a fraction, turning 15 into null.
    if (valid && !mark.empty() && rest.starts_with(mark)) {
        rest.remove_prefix(mark.size());
        const std::size_t fraction = DigitsAt(rest);
        valid = fraction > 0;
        (number += '.') += rest.substr(0, fraction);
        rest.remove_prefix(fraction);
    }
    if (valid && (rest.starts_with('E') || rest.starts_with('e'))) {
        number += 'E';
        rest.remove_prefix(1);
        if (rest.starts_with('-') || rest.starts_with('+')) {
            number += rest[0];
            rest.remove_prefix(1);
        }
        const std::size_t exponent = DigitsAt(rest);
        valid = exponent > 0;
        number += rest.substr(0, exponent);
        rest.remove_prefix(exponent);
    }
    // Leftover text, as in 1,5x, also gives null.
    out += valid && rest.empty() ? number : "null";
}

}  // namespace outcome

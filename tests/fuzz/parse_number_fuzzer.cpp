// TrimBlanks and ParseNumber on arbitrary bytes under any decimal mark: the trimmed text and the
// value (or the failure) of the exact reference model, the failure's message naming the text,
// and no floating-point flag left raised.
// Input: a byte that picks the mark, then the text.
#include <cfenv>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tests/differential/engine_bits.h"
#include "tests/differential/exact_formats.h"
#include "calc/exceptions.h"
#include "fuzz_check.h"
#include "fuzz_decimal_mark.h"
#include "calc/number_text.h"
#include "tests/differential/reference_number_text.h"
#include "tests/differential/window_events.h"

namespace {

using differential::Quoted;

void CheckParse(const std::string& text, const std::string& mark) {
    const std::optional<differential::Ext> expected = differential::ReferenceParseNumber(text, mark);
    const auto what = [&] { return "ParseNumber(" + Quoted(text) + ") with mark " + Quoted(mark); };
    std::feclearexcept(FE_ALL_EXCEPT);
    try {
        const calc::Extended value = calc::ParseNumber(text);
        fuzz::Require(expected.has_value(), [&] { return what() + " accepted a text the reference rejects"; });
        fuzz::Require(differential::BitsOf(value) == differential::BitsOf(*expected), [&] {
            return what() + " gave " + differential::ToString(differential::BitsOf(value)) + ", expected " +
                   differential::ToString(differential::BitsOf(*expected));
        });
    } catch (const calc::EConvertError& error) {
        fuzz::Require(!expected.has_value(), [&] { return what() + " rejected a text the reference reads"; });
        const std::string message = "'" + text + "' is not a valid floating point value";
        fuzz::Require(error.Message() == message,
                      [&] { return what() + " failed with the message " + Quoted(error.Message()); });
    }
    fuzz::RequireNoPendingFlags("ParseNumber");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string mark = fuzz::LoadMarkFor(data[0]);
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);

    const std::string trimmed = calc::TrimBlanks(text);
    const std::string expectedTrim = differential::ReferenceTrimBlanks(text);
    fuzz::Require(trimmed == expectedTrim, [&] {
        return "TrimBlanks(" + Quoted(text) + ") gave " + Quoted(trimmed) + ", expected " + Quoted(expectedTrim);
    });
    CheckParse(trimmed, mark);
    // ParseNumber skips spaces itself, but no other blank: the untrimmed text has its own outcome.
    if (trimmed.size() != text.size()) CheckParse(text, mark);
    return 0;
}

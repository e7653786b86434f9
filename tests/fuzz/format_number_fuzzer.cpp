// FormatNumber on any 64-bit or 80-bit pattern, under any decimal mark: the text of the exact
// reference model, and no floating-point flag left raised.
// Input: a byte whose lowest bit picks the format, a byte that picks the mark, then the pattern's
// bytes in memory order (missing bytes are zero).
#include <algorithm>
#include <array>
#include <cfenv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "tests/differential/exact_formats.h"
#include "fuzz_check.h"
#include "fuzz_decimal_mark.h"
#include "calc/number_text.h"
#include "tests/differential/reference_number_text.h"
#include "tests/differential/window_events.h"

namespace {

using differential::Ext;
using differential::ExtendedBits;

void RequireText(const std::string& got, const std::string& expected, const std::string& pattern,
                 const std::string& mark) {
    fuzz::Require(got == expected, [&] {
        return "FormatNumber(" + pattern + ") with mark " + differential::Quoted(mark) + " gave " +
               differential::Quoted(got) + ", expected " + differential::Quoted(expected);
    });
}

void CheckDouble(const std::array<std::uint8_t, 10>& image, const std::string& mark) {
    double value;
    std::memcpy(&value, image.data(), sizeof value);
    std::feclearexcept(FE_ALL_EXCEPT);
    const std::string got = calc::FormatNumber(value);
    fuzz::RequireNoPendingFlags("FormatNumber of a double");
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    RequireText(got, differential::ReferenceFormatNumber(Ext(value), mark), "double " + std::to_string(bits), mark);
}

void CheckExtended(const std::array<std::uint8_t, 10>& image, const std::string& mark) {
    ExtendedBits bits;
    std::memcpy(&bits.significand, image.data(), 8);
    std::memcpy(&bits.signExponent, image.data() + 8, 2);
    std::feclearexcept(FE_ALL_EXCEPT);
    const std::string got = calc::FormatNumber(calc::Extended::FromBits(bits.signExponent, bits.significand));
    fuzz::RequireNoPendingFlags("FormatNumber of an extended value");
    // The encodings the x87 refuses as operands behave as NaNs in every operation.
    const std::optional<Ext> read = differential::ValueOfBits(bits);
    RequireText(got, read ? differential::ReferenceFormatNumber(*read, mark) : "NAN",
                "extended " + differential::ToString(bits), mark);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::string mark = fuzz::LoadMarkFor(data[1]);
    std::array<std::uint8_t, 10> image{};
    std::memcpy(image.data(), data + 2, std::min(size - 2, image.size()));
    if ((data[0] & 1) != 0) {
        CheckExtended(image, mark);
    } else {
        CheckDouble(image, mark);
    }
    return 0;
}

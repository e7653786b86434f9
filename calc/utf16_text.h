// UTF-16 text turned into UTF-8: the byte order its mark names, and the decoding of its code units,
// whole or block by block as a stream brings them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

enum class Utf16Order { LittleEndian, BigEndian };

// The byte order that a UTF-16 byte-order mark at the start of the bytes names, or none.
std::optional<Utf16Order> Utf16MarkOrder(std::string_view bytes);

// Code units to UTF-8. A surrogate that is not part of a pair becomes U+FFFD; a high surrogate at the
// end of a block waits for the next block's first unit.
class Utf16Decoder {
public:
    explicit Utf16Decoder(Utf16Order order) : order_(order) {}

    // Appends the UTF-8 of the whole code units of `bytes`; returns the bytes taken, all but an odd
    // last byte.
    std::size_t Append(std::string& out, std::string_view bytes);

    // Ends the text: a high surrogate still waiting is appended as U+FFFD.
    void Finish(std::string& out);

private:
    Utf16Order order_;
    char16_t highSurrogate_ = 0;  // a high surrogate waiting for its low one, or 0
};

struct Utf16Text {
    std::string utf8;
    bool oddByte;  // the bytes end in half a code unit, which is not decoded
};

// The whole text (after its byte-order mark) as UTF-8.
Utf16Text DecodeUtf16(std::string_view bytes, Utf16Order order);

}  // namespace calc

/*
 * Turns UTF-16 bytes of either order into UTF-8, putting U+FFFD for each unpaired surrogate
 * instead of failing. Text may arrive in pieces: a high surrogate ending one Append waits in the
 * decoder for the next, so Finish must follow the last piece. A byte order mark is detected but
 * not skipped; one left in the input is decoded as U+FEFF.
 */
#include "utf16_text.h"

namespace calc {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// Writes the character as UTF-8 at `out` and returns the end of what it wrote.
char* PutUtf8(char* out, char32_t code) {
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | code >> 6);
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xE0 | code >> 12);
        *out++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | code >> 18);
        *out++ = static_cast<char>(0x80 | (code >> 12 & 0x3F));
        *out++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

}  // namespace

std::optional<Utf16Order> Utf16MarkOrder(std::string_view bytes) {
    if (bytes.starts_with("\xFF\xFE")) return Utf16Order::LittleEndian;
    if (bytes.starts_with("\xFE\xFF")) return Utf16Order::BigEndian;
    return std::nullopt;
}

std::size_t Utf16Decoder::Append(std::string& out, std::string_view bytes) {
    const std::size_t units = bytes.size() / 2;
    // A unit makes at most three bytes, a pair of units four; a waiting high surrogate that finds no
    // low one makes three more.
    const std::size_t kept = out.size();
    // The bound is reached when a waiting surrogate meets one three-byte unit: 3 + 3 = 3 · (1 +
    // 1).
    out.resize(kept + 3 * (units + 1));
    char* end = out.data() + kept;
    const auto* byte = reinterpret_cast<const unsigned char*>(bytes.data());
    const bool little = order_ == Utf16Order::LittleEndian;
    for (std::size_t i = 0; i < units; ++i, byte += 2) {
        const char32_t unit = little ? (byte[0] | byte[1] << 8) : (byte[0] << 8 | byte[1]);
        if (highSurrogate_ != 0) {
            if (IsLowSurrogate(unit)) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                end = PutUtf8(end, 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
                highSurrogate_ = 0;
                continue;
            }
            // Only the waiting surrogate is replaced; the current unit is still decoded below, and
            // may itself be a high one that starts a new wait.
            end = PutUtf8(end, kReplacement);
            highSurrogate_ = 0;
        }
        if (IsHighSurrogate(unit)) highSurrogate_ = static_cast<char16_t>(unit);
        else end = PutUtf8(end, IsLowSurrogate(unit) ? kReplacement : unit);
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
    // An odd last byte is neither decoded nor kept, so the caller has to pass it again before the
    // next piece.
    return 2 * units;
}

void Utf16Decoder::Finish(std::string& out) {
    if (highSurrogate_ != 0) {
        char buffer[3];
        out.append(buffer, PutUtf8(buffer, kReplacement));
    }
    highSurrogate_ = 0;
}

Utf16Text DecodeUtf16(std::string_view bytes, Utf16Order order) {
    // An odd length is only flagged here; Append leaves the last byte out of the text.
    Utf16Text text{{}, bytes.size() % 2 != 0};
    Utf16Decoder decoder(order);
    decoder.Append(text.utf8, bytes);
    decoder.Finish(text.utf8);
    return text;
}

}  // namespace calc

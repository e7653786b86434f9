#include "table_input.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace cli {

namespace {

constexpr std::size_t kBlockSize = 1 << 16;

void AppendUtf8(std::string& out, unsigned code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

constexpr unsigned kReplacement = 0xFFFD;

}  // namespace

bool TableInput::ReadLine(std::string& line) {
    for (;;) {
        const std::size_t end = text_.find('\n', scanned_);
        if (end != std::string::npos) {
            line.assign(text_, start_, end - start_);
            start_ = scanned_ = end + 1;
            return true;
        }
        scanned_ = text_.size();
        if (!Fill()) {
            if (error_ != 0 || start_ == text_.size()) return false;
            line.assign(text_, start_);
            start_ = scanned_ = text_.size();
            return true;
        }
    }
}

bool TableInput::Fill() {
    if (ended_ || error_ != 0) return false;
    // What was returned is dropped; the unfinished line moves to the front.
    text_.erase(0, start_);
    scanned_ -= start_;
    start_ = 0;

    const std::size_t kept = raw_.size();
    raw_.resize(kept + kBlockSize);
    ssize_t count;
    do count = ::read(fd_, raw_.data() + kept, kBlockSize);
    while (count < 0 && errno == EINTR);
    if (count < 0) {
        error_ = errno;
        return false;
    }
    raw_.resize(kept + static_cast<std::size_t>(count));
    if (count == 0) ended_ = true;

    std::size_t used = 0;
    if (encoding_ == Encoding::Unknown) {
        // The byte-order mark decides, once its bytes are there or the table has ended.
        if (raw_.size() < 3 && !ended_) return true;
        encoding_ = Encoding::Utf8;
        if (raw_.size() >= 3 && raw_[0] == 0xEF && raw_[1] == 0xBB && raw_[2] == 0xBF) {
            used = 3;
        } else if (raw_.size() >= 2 && raw_[0] == 0xFF && raw_[1] == 0xFE) {
            encoding_ = Encoding::Utf16Le;
            used = 2;
        } else if (raw_.size() >= 2 && raw_[0] == 0xFE && raw_[1] == 0xFF) {
            encoding_ = Encoding::Utf16Be;
            used = 2;
        }
    }
    if (encoding_ == Encoding::Utf8) {
        text_.append(reinterpret_cast<const char*>(raw_.data()) + used, raw_.size() - used);
        raw_.clear();
    } else {
        // Whole code units only; an odd byte waits for the next read.
        const std::size_t units = (raw_.size() - used) / 2;
        DecodeUtf16(raw_.data() + used, units);
        raw_.erase(raw_.begin(), raw_.begin() + static_cast<std::ptrdiff_t>(used + 2 * units));
        if (ended_) {
            if (highSurrogate_ != 0) AppendUtf8(text_, kReplacement);
            if (!raw_.empty()) AppendUtf8(text_, kReplacement);
            highSurrogate_ = 0;
            raw_.clear();
        }
    }
    return !ended_ || start_ < text_.size();
}

void TableInput::DecodeUtf16(const unsigned char* bytes, std::size_t units) {
    const bool little = encoding_ == Encoding::Utf16Le;
    for (std::size_t i = 0; i < units; ++i, bytes += 2) {
        const unsigned unit = little ? (bytes[0] | bytes[1] << 8) : (bytes[0] << 8 | bytes[1]);
        if (unit >= 0xDC00 && unit <= 0xDFFF && highSurrogate_ != 0) {
            AppendUtf8(text_, 0x10000 + ((highSurrogate_ - 0xD800) << 10) + (unit - 0xDC00));
            highSurrogate_ = 0;
            continue;
        }
        // A high surrogate not followed by a low one, or a low one alone, stands for U+FFFD.
        if (highSurrogate_ != 0) AppendUtf8(text_, kReplacement);
        highSurrogate_ = 0;
        if (unit >= 0xD800 && unit <= 0xDBFF) highSurrogate_ = unit;
        else if (unit >= 0xDC00 && unit <= 0xDFFF) AppendUtf8(text_, kReplacement);
        else AppendUtf8(text_, unit);
    }
}

}  // namespace cli

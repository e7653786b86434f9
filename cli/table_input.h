// The lines of a table read from a file descriptor, in UTF-8 whatever the spreadsheet wrote: a UTF-8
// byte-order mark is dropped, and a table in UTF-16 (LE or BE, with its byte-order mark) is converted.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace cli {

class TableInput {
public:
    explicit TableInput(int fd) : fd_(fd) {}

    // The next line without its LF (a CR before it stays), or false at the end of the table or at a
    // read error. A last line without LF is a line.
    bool ReadLine(std::string& line);

    // The errno of the read that failed, or 0.
    int Error() const { return error_; }

private:
    enum class Encoding { Unknown, Utf8, Utf16Le, Utf16Be };

    // Reads one more block into text_; false at the end or at an error.
    bool Fill();
    void DecodeUtf16(const unsigned char* bytes, std::size_t size);

    int fd_;
    int error_ = 0;
    bool ended_ = false;
    Encoding encoding_ = Encoding::Unknown;
    std::vector<unsigned char> raw_;  // bytes read and not yet decoded
    std::string text_;                // UTF-8 text not yet returned, from start_
    std::size_t start_ = 0;
    std::size_t scanned_ = 0;     // text_ before this holds no LF after start_
    unsigned highSurrogate_ = 0;  // a UTF-16 high surrogate waiting for its low one
};

}  // namespace cli

#include "table_input.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

namespace cli {

namespace {

constexpr std::size_t kBlockSize = 1 << 16;
constexpr char32_t kReplacement = 0xFFFD;

std::size_t LineEnds(std::string_view text, char lineEnd) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), lineEnd));
}

// The line end of a table whose text starts so: CR where its first line end is a CR that no LF
// follows, LF otherwise; nothing while the bytes still to come may decide it.
std::optional<char> FirstLineEnd(std::string_view text, bool ended) {
    const std::size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos) return ended ? std::optional('\n') : std::nullopt;
    if (text[at] == '\n') return '\n';
    if (at + 1 < text.size()) return text[at + 1] == '\n' ? '\n' : '\r';
    return ended ? std::optional('\r') : std::nullopt;
}

// Reads at `offset`, again where a signal interrupted; the count, or -1 with errno.
ssize_t ReadAt(int fd, unsigned char* buffer, std::size_t size, off_t offset) {
    ssize_t count;
    do count = ::pread(fd, buffer, size, offset);
    while (count < 0 && errno == EINTR);
    return count;
}

}  // namespace

bool TableInput::KnowLineEnd(bool atEnd) {
    if (lineEndKnown_) return true;
    const std::optional<char> end = FirstLineEnd(std::string_view(text_).substr(lineEndSearched_), atEnd);
    if (!end) {
        // A CR at the end is looked at again with the byte after it.
        lineEndSearched_ = text_.size() - (text_.ends_with('\r') ? 1 : 0);
        return false;
    }
    lineEnd_ = *end;
    lineEndKnown_ = true;
    return true;
}

bool TableInput::PeekFirstLine(std::string_view& line) {
    std::size_t end;
    while (!KnowLineEnd(ended_) || (end = text_.find(lineEnd_, start_)) == std::string::npos) {
        if (Fill()) continue;
        if (error_ != 0 || malformedLine_ != 0 || start_ == text_.size()) return false;
        end = text_.size();
        break;
    }
    line = std::string_view(text_).substr(start_, end - start_);
    if (lineEnd_ == '\n' && line.ends_with('\r')) line.remove_suffix(1);
    return true;
}

bool TableInput::ReadRow(TableRow& row) {
    bool lineEnd = true;
    while (!ScanRow()) {
        if (Fill()) continue;
        if (error_ != 0 || malformedLine_ != 0 || start_ == text_.size()) return false;
        rowEnd_ = text_.size();
        lineEnd = false;
        break;
    }
    std::string_view text = std::string_view(text_).substr(start_, rowEnd_ - start_);
    row.end = {};
    row.quoteOpen = !lineEnd && quoting_ == Quoting::Quoted;
    // A quote left open swallows the rest of the table; its last line end is still the row's. A CR
    // that ends a table of LF line ends is the CR LF it was cut from.
    if (lineEnd || (row.quoteOpen && text.ends_with(lineEnd_))) {
        if (!lineEnd) text.remove_suffix(1);
        row.end = lineEnd_ == '\r' ? "\r" : "\n";
        if (lineEnd_ == '\n' && text.ends_with('\r')) {
            text.remove_suffix(1);
            row.end = "\r\n";
        }
    } else if (lineEnd_ == '\n' && !row.quoteOpen && text.ends_with('\r')) {
        text.remove_suffix(1);
        row.end = "\r\n";
    }
    row.text = text;
    row.line = line_;
    line_ += LineEnds(text, lineEnd_) + (row.end.empty() ? 0 : 1);
    start_ = scanned_ = lineEnd ? rowEnd_ + 1 : text_.size();
    quoting_ = Quoting::CellStart;
    return true;
}

// The quoting follows the cells as a spreadsheet reads them: a quote opens a quoted cell only at the
// start of a cell; in it "" stands for a quote and a quote alone closes it; anywhere else a quote is
// text. Most lines hold no quote at all and are taken whole.
bool TableInput::ScanRow() {
    if (!KnowLineEnd(ended_)) return false;
    const char lineEndCharacter = lineEnd_;
    const char* data = text_.data();
    const std::size_t size = text_.size();
    std::size_t i = scanned_;
    bool lineEndKnown = false;
    std::size_t lineEnd = 0;  // the next line end at or after i, or size
    while (i < size) {
        if (quoting_ == Quoting::Quoted) {
            const void* quote = std::memchr(data + i, '"', size - i);
            if (quote == nullptr) {
                i = size;
                break;
            }
            i = static_cast<std::size_t>(static_cast<const char*>(quote) - data) + 1;
            quoting_ = Quoting::QuoteInQuoted;
            continue;
        }
        if (!lineEndKnown || lineEnd < i) {
            lineEndKnown = true;
            const void* end = std::memchr(data + i, lineEndCharacter, size - i);
            lineEnd = end == nullptr ? size : static_cast<std::size_t>(static_cast<const char*>(end) - data);
        }
        const void* found = std::memchr(data + i, '"', lineEnd - i);
        const std::size_t quote =
            found == nullptr ? lineEnd : static_cast<std::size_t>(static_cast<const char*>(found) - data);
        // No quote before `quote`: only whether its last byte is a separator matters.
        if (quote > i) quoting_ = data[quote - 1] == separator_ ? Quoting::CellStart : Quoting::Unquoted;
        if (quote == lineEnd) {
            i = lineEnd;
            if (lineEnd == size) break;
            rowEnd_ = lineEnd;
            return true;
        }
        if (quoting_ != Quoting::Unquoted) quoting_ = Quoting::Quoted;
        i = quote + 1;
    }
    scanned_ = i;
    return false;
}

bool TableInput::Fill() {
    if (ended_ || error_ != 0 || malformedLine_ != 0) return false;
    if (!checked_) {
        checked_ = true;
        CheckRegularFile();
        if (malformedLine_ != 0) return false;
    }
    // What was given is dropped; the unfinished row moves to the front.
    text_.erase(0, start_);
    scanned_ -= start_;
    start_ = 0;

    const std::size_t kept = raw_.size();
    raw_.resize(kept + kBlockSize);
    ssize_t count;
    do count = ::read(fd_, raw_.data() + kept, kBlockSize);
    while (count < 0 && errno == EINTR);
    if (count < 0) {
        raw_.resize(kept);
        error_ = errno;
        return false;
    }
    raw_.resize(kept + static_cast<std::size_t>(count));
    if (count == 0) ended_ = true;
    Decode();
    return true;
}

void TableInput::Decode() {
    std::size_t used = 0;
    if (!encodingKnown_) {
        // The byte-order mark decides, once its bytes are there or the table has ended.
        if (raw_.size() < 3 && !ended_) return;
        encodingKnown_ = true;
        encoding_ = unmarked_;
        if (raw_.size() >= 3 && raw_[0] == 0xEF && raw_[1] == 0xBB && raw_[2] == 0xBF) {
            encoding_ = TableEncoding::Utf8WithMark;
            used = 3;
        } else if (const auto order = calc::Utf16MarkOrder({reinterpret_cast<const char*>(raw_.data()), raw_.size()})) {
            encoding_ = *order == calc::Utf16Order::LittleEndian ? TableEncoding::Utf16Le : TableEncoding::Utf16Be;
            utf16_ = calc::Utf16Decoder(*order);
            used = 2;
        }
    }
    const std::string_view bytes(reinterpret_cast<const char*>(raw_.data()) + used, raw_.size() - used);
    switch (encoding_) {
    case TableEncoding::Utf8:
    case TableEncoding::Utf8WithMark: {
        const Utf8Prefix whole = WholeUtf8Prefix(bytes, ended_);
        text_.append(bytes.substr(0, whole.length));
        if (whole.malformed) {
            KnowLineEnd(true);
            malformedLine_ = line_ + LineEnds(std::string_view(text_).substr(start_), lineEnd_);
            raw_.clear();
            return;
        }
        raw_.erase(raw_.begin(), raw_.begin() + static_cast<std::ptrdiff_t>(used + whole.length));
        return;
    }
    case TableEncoding::Cp1251:
    case TableEncoding::Cp1252:
        AppendCodePageAsUtf8(text_, bytes, encoding_);
        raw_.clear();
        return;
    case TableEncoding::Utf16Le:
    case TableEncoding::Utf16Be: {
        // Whole code units only; an odd byte waits for the next read.
        const std::size_t taken = utf16_.Append(text_, bytes);
        raw_.erase(raw_.begin(), raw_.begin() + static_cast<std::ptrdiff_t>(used + taken));
        if (ended_) {
            utf16_.Finish(text_);
            if (!raw_.empty()) AppendUtf8(text_, kReplacement);
            raw_.clear();
        }
        return;
    }
    }
}

// A regular file read as UTF-8 is checked to its end before anything of it is given, so that a
// table in another encoding stops the batch before a row is written.
void TableInput::CheckRegularFile() {
    struct stat status {};
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) return;
    off_t offset = ::lseek(fd_, 0, SEEK_CUR);
    if (offset < 0) return;
    std::vector<unsigned char> block;
    std::size_t line = 1;
    std::optional<char> lineEnd;
    bool first = true;
    for (bool ended = false; !ended;) {
        const std::size_t kept = block.size();
        block.resize(kept + kBlockSize);
        const ssize_t count = ReadAt(fd_, block.data() + kept, kBlockSize, offset);
        // A failed read is left to the reads of the rows, which report it.
        if (count < 0) return;
        block.resize(kept + static_cast<std::size_t>(count));
        offset += count;
        ended = count == 0;
        std::string_view bytes(reinterpret_cast<const char*>(block.data()), block.size());
        if (first) {
            if (bytes.size() < 3 && !ended) continue;
            first = false;
            if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) return;
            if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
            else if (unmarked_ != TableEncoding::Utf8) return;
        }
        const Utf8Prefix whole = WholeUtf8Prefix(bytes, ended);
        if (!lineEnd) lineEnd = FirstLineEnd(bytes.substr(0, whole.length), ended || whole.malformed);
        // Lines are counted once the line end is known; until then a CR last waits for the byte after it.
        std::size_t counted = whole.length;
        if (!lineEnd && bytes.substr(0, counted).ends_with('\r')) --counted;
        line += LineEnds(bytes.substr(0, counted), lineEnd.value_or('\n'));
        if (whole.malformed) {
            malformedLine_ = line;
            return;
        }
        block.erase(block.begin(), block.end() - static_cast<std::ptrdiff_t>(bytes.size() - counted));
    }
}

}  // namespace cli

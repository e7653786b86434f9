// The rows of a table read from a file descriptor, as UTF-8 text whatever the spreadsheet saved:
// UTF-8 with or without a byte-order mark, UTF-16 after its byte-order mark, or a Windows code page
// when one is named. A row ends at a line end outside quotes, so a quoted cell may hold line breaks.
// Line ends are LF or CR LF, or CR alone where the first line ends so (a spreadsheet's "CSV
// (Macintosh)"); in such a table an LF is text, as a CR is in the others.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calc/utf16_text.h"
#include "table_encoding.h"

namespace cli {

struct TableRow {
    std::string_view text;   // without its line end
    std::string_view end;    // "\n", "\r\n" or "\r"; empty for a last row without one
    std::size_t line = 0;    // the line it starts on, the first line being 1
    bool quoteOpen = false;  // the table ended inside one of its quoted cells
};

class TableInput {
public:
    // `unmarked` is the encoding of a table without a byte-order mark: UTF-8, cp1251 or cp1252.
    explicit TableInput(int fd, TableEncoding unmarked = TableEncoding::Utf8) : fd_(fd), unmarked_(unmarked) {}

    // The table's first line, without its line end, or false when the table is empty or could not
    // be read. Reads nothing away: the first row still starts with it.
    bool PeekFirstLine(std::string_view& line);

    // The separator of the cells, which decides where a quoted cell starts; tab unless set.
    void SetSeparator(char separator) { separator_ = separator; }

    // The next row, valid until the next call; false at the end of the table, at a read error and
    // at bytes that are no UTF-8 in a table read as UTF-8. A row cut off by either is not given.
    bool ReadRow(TableRow& row);

    // The errno of the read that failed, or 0.
    int Error() const { return error_; }

    // The line that holds bytes that are no UTF-8, or 0. A regular file is checked whole before its
    // first line is given, so that none of its rows are given then.
    std::size_t MalformedLine() const { return malformedLine_; }

    // The table's encoding, known once a line has been read.
    TableEncoding Encoding() const { return encoding_; }

private:
    enum class Quoting { CellStart, Unquoted, Quoted, QuoteInQuoted };

    // Reads one more block into text_; false at the end, at an error or at malformed bytes.
    bool Fill();
    void Decode();
    void CheckRegularFile();
    // Decides lineEnd_ from the table's first line end once it is there, or at the end of the text
    // read; false while undecided.
    bool KnowLineEnd(bool atEnd);
    // Looks for the end of the row that starts at start_, from scanned_; true with rowEnd_ set.
    bool ScanRow();

    int fd_;
    TableEncoding unmarked_;
    TableEncoding encoding_ = TableEncoding::Utf8;
    bool encodingKnown_ = false;
    bool checked_ = false;
    char separator_ = '\t';
    int error_ = 0;
    std::size_t malformedLine_ = 0;
    bool ended_ = false;
    std::vector<unsigned char> raw_;  // bytes read and not yet decoded
    std::string text_;                // UTF-8 text not yet given, from start_
    std::size_t start_ = 0;
    std::size_t line_ = 1;                  // the line that starts at start_
    std::size_t scanned_ = 0;               // text_ from start_ to this is part of the row being read
    Quoting quoting_ = Quoting::CellStart;  // where scanned_ stands
    char lineEnd_ = '\n';                   // the character rows end at: LF, or CR alone
    bool lineEndKnown_ = false;
    std::size_t lineEndSearched_ = 0;       // text_ up to this holds no CR or LF
    std::size_t rowEnd_ = 0;                // the line end of the row, once ScanRow found it
    calc::Utf16Decoder utf16_{calc::Utf16Order::LittleEndian};  // set by the byte-order mark
};

}  // namespace cli

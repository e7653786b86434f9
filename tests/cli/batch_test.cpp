// parvek-calc batch through the built program: a table in, the same table with results out.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <pty.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "parvek_calc_run.h"

namespace {

using cli_test::RunParvekCalc;

// One table run through one calculation. The status is 0 when no row failed, 2 when at least one
// did, and 64 when the table as a whole was refused, in which case results is empty.
struct BatchCase {
    const char* behaviour;
    std::string command;
    // A std::string, since the UTF-16 tables hold NUL bytes, at which a const char* would end.
    std::string table;
    std::string results;
    int status;
    // Compared like the other fields, so a case that leaves it out demands an empty standard
    // error.
    std::string err = {};
};

// Each table through `parvek-calc --mark , batch`: its output, its standard error and its status.
void ExpectBatchCases(std::span<const BatchCase> cases) {
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        // The mark is given so that the expected commas do not depend on the locale of the
        // machine.
        const cli_test::ProgramRun run = RunParvekCalc({"--mark", ",", "batch", c.command}, c.table);
        EXPECT_EQ(run.out, c.results);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.status, c.status);
    }
}

// A row goes out with its cells as they came, followed by one cell for each result and one for the
// error. An error leaves its own result and the later ones empty but keeps those before it, and
// the error column is there even when no row fails, so the rows keep the same columns.
TEST(ParvekCalcBatch, EachRowRunsOnItsOwnAndKeepsItsColumns) {
    const BatchCase cases[] = {
        {"good rows; the other columns pass through; exit 0", "vas-box",
         "driver\tFs\tFc\tVb\tnote\n"
         "A\t32\t50\t20\tworked example\n"
         "B\t50\t50\t20\t\n",
         "driver\tFs\tFc\tVb\tnote\tVas\terror\n"
         "A\t32\t50\t20\tworked example\t28,828125\t\n"
         "B\t50\t50\t20\t\t0\t\n",
         0},
        {"columns in any order, read by name", "rx", "Re\tRmax\n6\t40\n",
         "Re\tRmax\tRx\terror\n6\t40\t15,4919333848297\t\n", 0},
        {"good, bad and faulting rows; rows after an error still run; exit 2", "vas-mass",
         "D\tFs\tM\tFm\n"
         "100\t 1x \t10\t40\n"
         "200\t50\t10\t50\n"
         "100\t50\t10\t40\n"
         "100\t50\t10\t\n",
         "D\tFs\tM\tFm\tSd\tMms\tMmd\tVas\tMair\terror\n"
         "100\t 1x \t10\t40\t\t\t\t\t\tFs: Ошибка 1x \n"
         "200\t50\t10\t50\t0,031415\t\t\t\t\tFloating point division by zero.\n"
         "100\t50\t10\t40\t0,00785375\t17,7777777777778\t17,3775719082978\t5,10715768971278\t0,400205869479965\t\n"
         "100\t50\t10\t\t\t\t\t\t\tno value for Fm\n",
         2, "parvek-calc: 3 of 4 rows did not complete (first: row 2, Fs: Ошибка 1x )\n"},
        {"a fault in the middle fills the results before it only", "q", "Rmax\tRe\tFs\tF1\tF2\n6\t6\t32\t25\t41\n",
         "Rmax\tRe\tFs\tF1\tF2\tQms\tQes\tQts\terror\n6\t6\t32\t25\t41\t2\t\t\tFloating point division by zero.\n", 2,
         "parvek-calc: 1 of 1 rows did not complete (first: row 2, Floating point division by zero.)\n"},
        {"blank lines are kept as they are and are no rows", "rx", "Rmax\tRe\n\n40\t6\n\n",
         "Rmax\tRe\tRx\terror\n\n40\t6\t15,4919333848297\t\n\n", 0},
        {"CR LF line ends stay CR LF; the CR is no part of the last cell", "rx", "Rmax\tRe\r\n40\t6\r\n\r\n40\t6x\r\n",
         "Rmax\tRe\tRx\terror\r\n40\t6\t15,4919333848297\t\r\n\r\n40\t6x\t\tRe: Ошибка6x\r\n", 2,
         "parvek-calc: 1 of 2 rows did not complete (first: row 4, Re: Ошибка6x)\n"},
        {"a last line without a line end gets one", "rx", "Rmax\tRe\n40\t6",
         "Rmax\tRe\tRx\terror\n40\t6\t15,4919333848297\t\n", 0},
        {"a CR that ends the table is the line end it was cut from", "rx", "Rmax\tRe\r\n40\t6\r",
         "Rmax\tRe\tRx\terror\r\n40\t6\t15,4919333848297\t\r\n", 0},
        {"CR line ends, as a spreadsheet's CSV for the Macintosh, stay CR", "rx", "Rmax\tRe\r40\t6\r\r40\t6x\r",
         "Rmax\tRe\tRx\terror\r40\t6\t15,4919333848297\t\r\r40\t6x\t\tRe: Ошибка6x\r", 2,
         "parvek-calc: 1 of 2 rows did not complete (first: row 4, Re: Ошибка6x)\n"},
        {"in a table of CR line ends an LF is text, and a last line without a line end gets a CR", "rx",
         "Rmax\tRe\r4\n0\t6\r40\t6", "Rmax\tRe\tRx\terror\r4\n0\t6\t\tRmax: Ошибка4 0\r40\t6\t15,4919333848297\t\r", 2,
         "parvek-calc: 1 of 2 rows did not complete (first: row 2, Rmax: Ошибка4 0)\n"},
        {"a short row is filled up; its missing value is empty", "rx", "name\tRmax\tRe\nshort\t40\n",
         "name\tRmax\tRe\tRx\terror\nshort\t40\t\t\tno value for Re\n", 2,
         "parvek-calc: 1 of 1 rows did not complete (first: row 2, no value for Re)\n"},
        {"a long row is not calculated; its extra cells follow its error, none under a result", "rx",
         "Rmax\tRe\n40\t6\t7\t\"8\t9\"\n40\t6\n",
         "Rmax\tRe\tRx\terror\n40\t6\t\tthe row has 4 columns, the first line 2\t7\t\"8\t9\"\n"
         "40\t6\t15,4919333848297\t\n",
         2, "parvek-calc: 1 of 2 rows did not complete (first: row 2, the row has 4 columns, the first line 2)\n"},
        {"a CR inside a cell stays in the row but not in the error", "rx", "Rmax\tRe\n4\r0\t6\n",
         "Rmax\tRe\tRx\terror\n4\r0\t6\t\tRmax: Ошибка4 0\n", 2,
         "parvek-calc: 1 of 1 rows did not complete (first: row 2, Rmax: Ошибка4 0)\n"},
        {"only a first line: only the first line comes out", "rx", "Rmax\tRe\n", "Rmax\tRe\tRx\terror\n", 0},
        {"result columns after columns of the same names", "rx", "Rx\terror\tRmax\tRe\nold\tnone\t40\t6\n",
         "Rx\terror\tRmax\tRe\tRx\terror\nold\tnone\t40\t6\t15,4919333848297\t\n", 0},
    };
    ExpectBatchCases(cases);
}

TEST(ParvekCalcBatch, MarkComesFromTheLocaleOrTheOptionAsForOneRun) {
    // No --mark here: the third argument sets the locale, and its mark serves both for reading the
    // cells and for writing the results.
    const cli_test::ProgramRun comma = RunParvekCalc({"batch", "rx"}, "Rmax\tRe\n1,5\t2\n", "ru_RU.UTF-8");
    EXPECT_EQ(comma.out, "Rmax\tRe\tRx\terror\n1,5\t2\t1,73205080756888\t\n");
    EXPECT_EQ(comma.status, 0);
    const cli_test::ProgramRun arabic = RunParvekCalc({"batch", "rx"}, "Rmax\tRe\n1٫5\t2\n", "ar_EG.UTF-8");
    EXPECT_EQ(arabic.out, "Rmax\tRe\tRx\terror\n1٫5\t2\t1٫73205080756888\t\n");
    EXPECT_EQ(arabic.status, 0);
    // The option fixes one mark: once it is ·, the comma in the second row is an input error,
    // which makes the status 2 although the first row completes.
    const cli_test::ProgramRun given = RunParvekCalc({"--mark", "·", "batch", "rx"}, "Rmax\tRe\n1·5\t2\n1,5\t2\n");
    EXPECT_EQ(given.out, "Rmax\tRe\tRx\terror\n1·5\t2\t1·73205080756888\t\n1,5\t2\t\tRmax: Ошибка1,5\n");
    EXPECT_EQ(given.status, 2);
}

TEST(ParvekCalcBatch, FirstLineWithoutTheNeededColumnsIsAUsageErrorThatShowsTheLine) {
    // The err field leaves out the program's name and the line end, which the comparison below
    // adds.
    struct HeaderCase {
        std::string table;
        std::string err;
    };
    // Names match without regard to case or to blanks around them, so "rmax " is a second Rmax,
    // but "R e" is not Re. A ";" wins over a "," as separator: "Rmax,Re;x" is two columns. The
    // hint about --sep comes only when one of these two was taken, not for tabs or a line with no
    // separator. Only one byte-order mark is dropped; a second one belongs to the first name.
    const HeaderCase cases[] = {
        {"", "the table has no first line naming its columns"},
        {"\n40\t6\n", R"(the table's first line has no column Rmax (it reads ""))"},
        {"Rmax\tRx\n40\t6\n", R"(the table's first line has no column Re (it reads "Rmax", "Rx"))"},
        {"Rmax\tR e\n40\t6\n", R"(the table's first line has no column Re (it reads "Rmax", "R e"))"},
        {"name;Rmax,Re\r\n", R"(the table's first line has no column Rmax (it reads "name", "Rmax,Re"); its columns )"
                             R"(were taken as separated by ";": --sep chooses another, such as --sep ,)"},
        {"Rmax,Re;x\n", R"(the table's first line has no column Rmax (it reads "Rmax,Re", "x"); its columns were )"
                        R"(taken as separated by ";": --sep chooses another, such as --sep ,)"},
        {"Rmax,Rx\n", R"(the table's first line has no column Re (it reads "Rmax", "Rx"); its columns were taken )"
                      R"(as separated by ",": --sep chooses another, such as --sep tab)"},
        {"Rmax Re\n", R"(the table's first line has no column Rmax (it reads "Rmax Re"))"},
        {"\xEF\xBB\xBF\xEF\xBB\xBFRmax\tRe\n",
         R"(the table's first line has no column Rmax (it reads "<U+FEFF>Rmax", "Re"))"},
        {"Rmax\tRe\trmax \n40\t6\t41\n",
         R"(the table's first line has more than one column Rmax (it reads "Rmax", "Re", "rmax "))"},
        {"\x1B]0;owned\x07Rmax\u202E\tRe\n",
         R"(the table's first line has no column Rmax (it reads "\u001b]0;owned\u0007Rmax<U+202E>", "Re"))"},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.err);
        const cli_test::ProgramRun run = RunParvekCalc({"batch", "rx"}, c.table);
        // 64 is EX_USAGE of sysexits.h. Standard output stays empty, because nothing is written
        // until the first line has been accepted.
        EXPECT_EQ(run.status, 64);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "parvek-calc: " + c.err + "\n");
    }
}

// The table as a spreadsheet's "Unicode text" export: a byte-order mark, then UTF-16 code units.
std::string Utf16(const std::u16string& text, bool littleEndian) {
    std::string bytes;
    // The mark runs through the same loop as the text and so gets the same byte order: FF FE for
    // little endian, FE FF for big endian.
    for (const char16_t unit : u"\uFEFF" + text) {
        const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
        bytes += littleEndian ? low : high;
        bytes += littleEndian ? high : low;
    }
    return bytes;
}

TEST(ParvekCalcBatch, TablesAreReadAndWrittenInTheEncodingsSpreadsheetsWrite) {
    constexpr std::string_view kNotUtf8Line3 =
        "line 3 is not UTF-8: for a table saved in Windows Cyrillic use --charset cp1251 (cp1252 for Western), "
        "or save it as UTF-8\n";
    const std::u16string rx = u"name\tRmax\tRe\tRx\terror\n";
    // The table is read in blocks of 64 KiB: this name puts the pair of 😀 across the first boundary.
    const std::u16string filler(32747, u'f');
    const BatchCase cases[] = {
        {"a UTF-8 byte-order mark is written back", "rx", "\xEF\xBB\xBFRmax\tRe\n40\t6\n",
         "\xEF\xBB\xBFRmax\tRe\tRx\terror\n40\t6\t15,4919333848297\t\n", 0},
        {"UTF-16 LE is written back in UTF-16 LE", "rx", Utf16(u"name\tRmax\tRe\nПервый\t40\t6\n", true),
         Utf16(rx + u"Первый\t40\t6\t15,4919333848297\t\n", true), 0},
        {"UTF-16 BE is written back in UTF-16 BE", "rx", Utf16(u"name\tRmax\tRe\nПервый\t40\t6\n", false),
         Utf16(rx + u"Первый\t40\t6\t15,4919333848297\t\n", false), 0},
        {"UTF-16 with CR LF line ends keeps them", "rx", Utf16(u"name\tRmax\tRe\r\nx\t40\t6\r\n", true),
         Utf16(u"name\tRmax\tRe\tRx\terror\r\nx\t40\t6\t15,4919333848297\t\r\n", true), 0},
        {"UTF-16 surrogate pairs stay one character", "rx", Utf16(u"name\tRmax\tRe\n😀\t40\t6\n", true),
         Utf16(rx + u"😀\t40\t6\t15,4919333848297\t\n", true), 0},
        {"a lone surrogate and a last odd byte become U+FFFD", "rx",
         Utf16(u"name\tRmax\tRe\n\xD800x\t40\t6\n\xDC00", false) + "\x01",
         Utf16(rx + u"\uFFFDx\t40\t6\t15,4919333848297\t\n\uFFFD\uFFFD\t\t\t\tno value for Rmax\n", false), 2,
         "parvek-calc: 1 of 2 rows did not complete (first: row 3, no value for Rmax)\n"},
        {"a value in UTF-16 reaches the calculation as its UTF-8 text", "rx",
         Utf16(u"name\tRmax\tRe\nx\t4·0\t6\n", true), Utf16(rx + u"x\t4·0\t6\t\tRmax: Ошибка4·0\n", true), 2,
         "parvek-calc: 1 of 1 rows did not complete (first: row 2, Rmax: Ошибка4·0)\n"},
        {"a byte-order mark is only one at the start", "rx",
         "Rmax\tRe\n\xEF\xBB\xBF"
         "40\t6\n",
         "Rmax\tRe\tRx\terror\n\xEF\xBB\xBF"
         "40\t6\t\tRmax: Ошибка\xEF\xBB\xBF"
         "40\n",
         2, "parvek-calc: 1 of 1 rows did not complete (first: row 2, Rmax: Ошибка<U+FEFF>40)\n"},
        {"a surrogate pair split between two reads", "rx",
         Utf16(u"name\tRmax\tRe\n" + filler + u"\t40\t6\n😀\t40\t6\n", true),
         Utf16(rx + filler + u"\t40\t6\t15,4919333848297\t\n😀\t40\t6\t15,4919333848297\t\n", true), 0},
        {"a table of one byte", "rx", "R", "", 64,
         "parvek-calc: the table's first line has no column Rmax (it reads \"R\")\n"},
        {"UTF-16 that ends in a lone high surrogate: it becomes U+FFFD", "rx",
         Utf16(u"name\tRmax\tRe\nx\t40\t6\ny\t40\t", true) + std::string("\x00\xD8", 2),
         Utf16(rx + u"x\t40\t6\t15,4919333848297\t\ny\t40\t\uFFFD\t\tRe: Ошибка\uFFFD\n", true), 2,
         "parvek-calc: 1 of 2 rows did not complete (first: row 3, Re: Ошибка\uFFFD)\n"},
        {"UTF-8 that ends in a lone lead byte is no UTF-8: nothing is written", "rx", "Rmax\tRe\n40\t6\n40\t6\xD0", "",
         64, "parvek-calc: standard input: " + std::string(kNotUtf8Line3)},
        {"a table of CR line ends that is no UTF-8: its line is named", "rx", "Rmax\tRe\r40\t6\r40\t\xE9\r", "", 64,
         "parvek-calc: standard input: " + std::string(kNotUtf8Line3)},
    };
    ExpectBatchCases(cases);
}

TEST(ParvekCalcBatch, QuotedCellsAreReadWithoutTheirQuotes) {
    // An open quote takes in all that follows. In the case with two good-looking lines after the
    // quote, both belong to row 3, so the summary counts 2 rows and not 3. The output closes the
    // quote before the empty results and this message.
    constexpr std::string_view kOpen = "a quote in this row is not closed before the end of the table";
    const BatchCase cases[] = {
        {"a quoted value; the row is written as it came", "rx", "Rmax\tRe\n\"1,5\"\t\"2\"\n",
         "Rmax\tRe\tRx\terror\n\"1,5\"\t\"2\"\t1,73205080756888\t\n", 0},
        {"names all quoted in the first line: the added names and errors are quoted too", "rx",
         "\"Rmax\"\t\"Re\"\n40\t6\n40\tx\n",
         "\"Rmax\"\t\"Re\"\t\"Rx\"\t\"error\"\n40\t6\t15,4919333848297\t\n40\tx\t\t\"Re: Ошибкаx\"\n", 2,
         "parvek-calc: 1 of 2 rows did not complete (first: row 3, Re: Ошибкаx)\n"},
        {"a tab inside quotes does not start a column", "rx", "note\tRmax\tRe\n\"a\tb\"\t40\t6\n",
         "note\tRmax\tRe\tRx\terror\n\"a\tb\"\t40\t6\t15,4919333848297\t\n", 0},
        {"two quotes inside stand for one", "rx", "Rmax\tRe\n\"4\"\"0\"\t6\n",
         "Rmax\tRe\tRx\terror\n\"4\"\"0\"\t6\t\t\"Rmax: Ошибка4\"\"0\"\n", 2,
         "parvek-calc: 1 of 1 rows did not complete (first: row 2, Rmax: Ошибка4\"0)\n"},
        {"quotes around nothing are an empty value", "rx", "Rmax\tRe\n\"\"\t6\n",
         "Rmax\tRe\tRx\terror\n\"\"\t6\t\tno value for Rmax\n", 2,
         "parvek-calc: 1 of 1 rows did not complete (first: row 2, no value for Rmax)\n"},
        {"a quote left open to the end of the table is that row's error; no row comes after it", "rx",
         "Rmax\tRe\n40\t6\n\"40\t6\n40\t6\n",
         "Rmax\tRe\tRx\terror\n40\t6\t15,4919333848297\t\n\"40\t6\n40\t6\"\t\t\t" + std::string(kOpen) + "\n", 2,
         "parvek-calc: 1 of 2 rows did not complete (first: row 3, " + std::string(kOpen) + ")\n"},
        {"text after the closing quote leaves the cell as it is", "rx", "Rmax\tRe\n\"4\"0\t6\n",
         "Rmax\tRe\tRx\terror\n\"4\"0\t6\t\t\"Rmax: Ошибка\"\"4\"\"0\"\n", 2,
         "parvek-calc: 1 of 1 rows did not complete (first: row 2, Rmax: Ошибка\"4\"0)\n"},
        {"a quote inside an unquoted cell is text, and opens no cell across lines", "rx",
         "Rmax\tRe\n4\"0\t6\n40\t6\"\n",
         "Rmax\tRe\tRx\terror\n4\"0\t6\t\t\"Rmax: Ошибка4\"\"0\"\n40\t6\"\t\t\"Re: Ошибка6\"\"\"\n", 2,
         "parvek-calc: 2 of 2 rows did not complete (first: row 2, Rmax: Ошибка4\"0)\n"},
        {"a quoted cell holds line breaks; the rows after it are numbered by their first line", "rx",
         "note\tRmax\tRe\n\"a\nb\r\nc\"\t40\t6\nx\t40\tx\n",
         "note\tRmax\tRe\tRx\terror\n\"a\nb\r\nc\"\t40\t6\t15,4919333848297\t\nx\t40\tx\t\tRe: Ошибкаx\n", 2,
         "parvek-calc: 1 of 2 rows did not complete (first: row 5, Re: Ошибкаx)\n"},
        {"a quoted last cell before CR LF", "rx", "Rmax\tRe\r\n40\t\"6\"\r\n",
         "Rmax\tRe\tRx\terror\r\n40\t\"6\"\t15,4919333848297\t\r\n", 0},
        {"a quote left open with a CR inside: the CR stays in the cell, the line end is the table's", "rx",
         "Rmax\tRe\n\"40\t6\r", "Rmax\tRe\tRx\terror\n\"40\t6\r\"\t\t\t" + std::string(kOpen) + "\n", 2,
         "parvek-calc: 1 of 1 rows did not complete (first: row 2, " + std::string(kOpen) + ")\n"},
        {"a quoted cell holds line breaks in a table of CR line ends too", "rx",
         "note\tRmax\tRe\r\"a\rb\"\t40\t6\rx\t40\tx\r",
         "note\tRmax\tRe\tRx\terror\r\"a\rb\"\t40\t6\t15,4919333848297\t\rx\t40\tx\t\tRe: Ошибкаx\r", 2,
         "parvek-calc: 1 of 2 rows did not complete (first: row 4, Re: Ошибкаx)\n"},
    };
    ExpectBatchCases(cases);
}

TEST(ParvekCalcBatch, FailedRowsAreSummedUpOnStandardErrorWithTheMarkExplained) {
    const cli_test::ProgramRun run =
        RunParvekCalc({"batch", "rx"}, "Rmax\tRe\n40\t6\n\n40\t1.5\n40\t6\n40\tx\n", "ru_RU.UTF-8");
    EXPECT_EQ(run.out,
              "Rmax\tRe\tRx\terror\n40\t6\t15,4919333848297\t\n\n40\t1.5\t\tRe: Ошибка1.5\n"
              "40\t6\t15,4919333848297\t\n40\tx\t\tRe: Ошибкаx\n");
    EXPECT_EQ(run.err,
              "parvek-calc: the decimal mark here is \",\"; write 1,5 or use --mark .\n"
              "parvek-calc: 2 of 4 rows did not complete (first: row 4, Re: Ошибка1.5)\n");
    EXPECT_EQ(run.status, 2);
}

TEST(ParvekCalcBatch, JsonLinesGiveEachRowItsNumberItsCellsAndItsRun) {
    // One object is expected for each row and none for the first line or the blank line, which
    // still moves the next row's number from 3 to 4. The table mixes CR LF and LF line ends, and
    // neither may leave a CR in a value.
    const cli_test::ProgramRun run = RunParvekCalc(
        {"batch", "--json", "--mark", ",", "rx"},
        "name\tRmax\tRe\r\n\"a \"\"b\"\"\"\t40\t6\r\n\r\nshort\t40\nlong\t40\t6\t7\nfault\t-40\t6\nx\t4\\0\t6\n");
    // The status also names the key that holds the details. A cell missing from a short row has no
    // entry in columns, and neither has the extra cell of a long one. The text of a result has the
    // chosen mark, while value is a JSON number and needs a point. Row 6 faults because Rx is the
    // square root of Rmax · Re, here -240.
    EXPECT_EQ(
        run.out,
        R"({"row": 2, "columns": {"name": "a \"b\"", "Rmax": "40", "Re": "6"}, "status": "completed", )"
        R"("results": {"Rx": {"text": "15,4919333848297", "value": 15.4919333848297}}})"
        "\n"
        R"({"row": 4, "columns": {"name": "short", "Rmax": "40"}, "status": "empty_value", "results": {}, )"
        R"("empty_value": {"field": "Re"}})"
        "\n"
        R"({"row": 5, "columns": {"name": "long", "Rmax": "40", "Re": "6"}, "status": "row_error", "results": {}, )"
        R"("row_error": {"message": "the row has 4 columns, the first line 3"}})"
        "\n"
        R"({"row": 6, "columns": {"name": "fault", "Rmax": "-40", "Re": "6"}, "status": "fault", "results": {}, )"
        R"("fault": {"class": "EInvalidOp", "message": "Invalid floating point operation."}})"
        "\n"
        R"({"row": 7, "columns": {"name": "x", "Rmax": "4\\0", "Re": "6"}, "status": "input_error", "results": {}, )"
        R"("input_error": {"field": "Rmax", "message": "Ошибка4\\0"}})"
        "\n");
    // The summary on standard error stays plain text with --json.
    EXPECT_EQ(run.err, "parvek-calc: 4 of 5 rows did not complete (first: row 4, no value for Re)\n");
    EXPECT_EQ(run.status, 2);

    // With no rows there is no output at all, whereas the table form would still write its first
    // line. The option stands before the command here and after it above; both places must work.
    const cli_test::ProgramRun header = RunParvekCalc({"--json", "batch", "rx"}, "Rmax\tRe\n\n");
    EXPECT_EQ(header.out, "");
    EXPECT_EQ(header.status, 0);
}

TEST(ParvekCalcBatch, StandardErrorShowsTheTablesHiddenCharactersAsCodes) {
    // ESC and BEL would set the terminal's title, U+0085 is a C1 control, U+202E reverses the line.
    const cli_test::ProgramRun run =
        RunParvekCalc({"--mark", ",", "batch", "rx"}, "Rmax\tRe\n\x1B]0;owned\x07\t6\n\"\u0085\u202E40\"\t6\n");
    // Standard output carries the table's characters through unchanged, in the cells as in the
    // error column; only standard error replaces them with codes.
    EXPECT_EQ(run.out,
              "Rmax\tRe\tRx\terror\n\x1B]0;owned\x07\t6\t\tRmax: Ошибка\x1B]0;owned\x07\n"
              "\"\u0085\u202E40\"\t6\t\tRmax: Ошибка\u0085\u202E40\n");
    EXPECT_EQ(run.err,
              "parvek-calc: 2 of 2 rows did not complete (first: row 2, Rmax: Ошибка<U+001B>]0;owned<U+0007>)\n");
    EXPECT_EQ(run.status, 2);
}

// Into a pipe whose reader has gone the batch ends as filters do, killed by SIGPIPE, and does not
// carry on through the table.
TEST(ParvekCalcBatch, ClosedPipeEndsTheBatchBySigpipe) {
    int output[2];
    ASSERT_EQ(pipe(output), 0);
    // Closed before the fork, so that neither process holds a read end and a write to the pipe
    // raises SIGPIPE at once.
    close(output[0]);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(output[1], STDOUT_FILENO);
        // An ignored signal stays ignored across exec, and a shell cannot restore one that was
        // ignored when it started. If the test runner ignores SIGPIPE, the batch would get a write
        // error instead of being killed.
        signal(SIGPIPE, SIG_DFL);
        // A table without end: only the signal can end the batch.
        const std::string line =
            "{ echo 'Rmax;Re'; yes '40;6'; } | " + test_support::EmulatorPrefix() + PARVEK_CALC " batch rx";
        execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails. _exit ends the child without running the exit handlers or
        // flushing the buffers it copied from the test process; 127 is what a shell returns for a
        // command it cannot find.
        _exit(127);
    }
    close(output[1]);
    int wait = 0;
    waitpid(child, &wait, 0);
    // The shell reports the last command of its pipeline: 128 + SIGPIPE.
    EXPECT_TRUE(WIFEXITED(wait) && WEXITSTATUS(wait) == 128 + SIGPIPE) << wait;
}

// A table in a scratch folder, removed with the object.
class TableFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X in place, so it needs a writable string, which then holds
        // the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "parvek_batch_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    // GoogleTest calls this after a failed assertion in the test body too, so the folder does not
    // stay behind.
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::string Write(const std::string& name, const std::string& text) {
        const std::filesystem::path path = folder_ / name;
        // Binary mode keeps the bytes as given. The unnamed stream is closed at the end of the
        // statement, so the text is on disk before the program opens the file.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // Set in SetUp, which runs before each test, so no two tests share files.
    std::filesystem::path folder_;
};

TEST_F(TableFiles, TableComesFromAFileOrStandardInputAndAnUnreadableOneIsNamed) {
    const std::string table = Write("t.tsv", "Rmax\tRe\n40\t6\n");
    const std::string results = "Rmax\tRe\tRx\terror\n40\t6\t15,4919333848297\t\n";
    const std::string missing = (folder_ / "none.tsv").string();
    struct FileCase {
        const char* behaviour;
        std::vector<std::string> args;
        std::string in;
        std::string out;
        std::string err;
        int status;
    };
    // The first case puts text on standard input to show that it is not read when a file is named.
    // After -- an argument is a file name even if it looks like an option, so --json is looked for
    // as a file. The status 66 is EX_NOINPUT of sysexits.h and applies to a folder named as the
    // table as well.
    std::vector<FileCase> cases{
        {"a file", {"--mark", ",", "batch", "rx", table}, "ignored", results, "", 0},
        {"a file before the options", {"batch", "rx", table, "--mark", ","}, "", results, "", 0},
        {"- for standard input", {"batch", "rx", "--mark=,", "-"}, "Rmax\tRe\n40\t6\n", results, "", 0},
        {"a missing file",
         {"batch", "rx", missing},
         "",
         "",
         "parvek-calc: " + missing + ": No such file or directory\n",
         66},
        {"a folder",
         {"batch", "rx", folder_.string()},
         "",
         "",
         "parvek-calc: " + folder_.string() + ": Is a directory\n",
         66},
        {"a file named after --",
         {"batch", "rx", "--", "--json"},
         "",
         "",
         "parvek-calc: --json: No such file or directory\n",
         66},
    };
    // Root can read a file whatever its permissions say, so this case would not fail for root and
    // is left out.
    if (geteuid() != 0) {
        const std::string locked = Write("locked.tsv", "Rmax\tRe\n");
        std::filesystem::permissions(locked, std::filesystem::perms::none);
        cases.push_back({"a file without read permission",
                         {"batch", "rx", locked},
                         "",
                         "",
                         "parvek-calc: " + locked + ": Permission denied\n",
                         66});
    }
    for (const FileCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        const cli_test::ProgramRun run = RunParvekCalc(c.args, c.in);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.status, c.status);
    }
}

TEST(ParvekCalcBatch, StandardInputThatCannotBeReadIsAnInputOutputError) {
    // The shell can open a folder for reading, and only the read itself fails, so the error arises
    // after the program has started. popen passes on standard output alone, hence 2>&1.
    const std::string line = test_support::EmulatorPrefix() + PARVEK_CALC " batch rx < / 2>&1";
    FILE* pipe = popen(line.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string err(256, '\0');
    // One call is enough, as fread goes on until 256 bytes or the end of the output, and the
    // message is shorter. The resize cuts the unused rest off.
    err.resize(fread(err.data(), 1, err.size(), pipe));
    const int wait = pclose(pipe);
    EXPECT_EQ(err, "parvek-calc: standard input: Is a directory\n");
    // 74 is EX_IOERR of sysexits.h; the same kind of folder named as an argument gives 66.
    EXPECT_TRUE(WIFEXITED(wait) && WEXITSTATUS(wait) == 74) << wait;
}

// A read that fails after some rows: standard input is a socket whose other end is closed with data
// it never read, so that the rows come first and then ECONNRESET. The rows read are kept.
TEST(ParvekCalcBatch, ReadErrorMidTableKeepsTheRowsReadAndIsAnInputOutputError) {
    int ends[2], output[2];
    ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    ASSERT_EQ(pipe(output), 0);
    // This byte waits unread at ends[0]. Without it, closing ends[0] would give the batch an
    // ordinary end of file and not a reset.
    ASSERT_EQ(write(ends[1], "x", 1), 1);
    const std::string rows = "Rmax\tRe\n40\t6\n40\t7\n";
    // The rows are in the socket before the fork, so they are there for the batch however early
    // the other end closes.
    ASSERT_EQ(write(ends[0], rows.data(), rows.size()), static_cast<ssize_t>(rows.size()));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(ends[1], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        // Both streams go into one pipe, so the comparison below also checks their order: the rows
        // must be written out before the message.
        dup2(output[1], STDERR_FILENO);
        // The socket closes only with its last descriptor. If the child kept this copy, the
        // parent's close would cause no reset and the batch would wait for more input.
        close(ends[0]);
        close(output[0]);
        const std::string line = test_support::EmulatorPrefix() + PARVEK_CALC " --mark , batch rx";
        execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    // The reading loop below ends when no writer is left, so the parent must give up its own write
    // end first.
    close(output[1]);
    // With the child's copy closed too, this end is gone while the x is still unread, which the
    // batch sees as ECONNRESET after the two rows.
    close(ends[0]);
    std::string shown;
    char buffer[256];
    // Collects the output piece by piece until read returns 0, since one read may return only part
    // of it.
    for (ssize_t count; (count = read(output[0], buffer, sizeof buffer)) > 0;)
        shown.append(buffer, static_cast<std::size_t>(count));
    close(output[0]);
    int wait = 0;
    waitpid(child, &wait, 0);
    // Both rows are complete, the second with the square root of 40 · 7 = 280, and the message
    // follows them.
    EXPECT_EQ(shown,
              "Rmax\tRe\tRx\terror\n40\t6\t15,4919333848297\t\n40\t7\t16,7332005306815\t\n"
              "parvek-calc: standard input: Connection reset by peer\n");
    EXPECT_TRUE(WIFEXITED(wait) && WEXITSTATUS(wait) == 74) << wait;
}

// On a terminal a user who stops a long batch keeps what was done, so each row must be written when it
// is finished: the result of the first row is read while the table is still open.
TEST(ParvekCalcBatch, OnATerminalEachRowIsWrittenWhenItIsFinished) {
    int table[2];
    ASSERT_EQ(pipe(table), 0);
    int terminal = -1;
    // The child gets a new terminal as its standard input, output and error; the parent reads what
    // is shown there through the descriptor stored in terminal.
    const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Only the input is moved from the terminal to the pipe, which lets the parent decide when
        // the table ends.
        dup2(table[0], STDIN_FILENO);
        // If the child kept this write end, its own input would never reach an end of file and the
        // batch would not finish.
        close(table[1]);
        const std::string line = test_support::EmulatorPrefix() + PARVEK_CALC " --mark , batch rx";
        execl("/bin/sh", "sh", "-c", line.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(table[0]);
    const std::string rows = "Rmax\tRe\n40\t6\n";
    ASSERT_EQ(write(table[1], rows.data(), rows.size()), static_cast<ssize_t>(rows.size()));

    std::string shown;
    // Polled with a time limit, because a plain read would block for good if the batch held the
    // row back.
    pollfd ready{terminal, POLLIN, 0};
    // Generous for an emulated run; a row held back until the end would never arrive.
    while (shown.find("15,4919333848297") == std::string::npos && poll(&ready, 1, 30000) == 1) {
        char buffer[256];
        const ssize_t count = read(terminal, buffer, sizeof buffer);
        // Once the other side has closed, a read from the terminal fails with EIO on Linux instead
        // of returning 0, so both count as the end.
        if (count <= 0) break;
        shown.append(buffer, static_cast<std::size_t>(count));
    }
    // Compared without the line end, which a terminal by default turns from LF into CR LF.
    EXPECT_NE(shown.find("40\t6\t15,4919333848297\t"), std::string::npos) << shown;

    // The table ends only here, after the first result has been looked for, so that result cannot
    // come from output flushed at exit.
    close(table[1]);
    int wait = 0;
    waitpid(child, &wait, 0);
    // Closed after the wait, since closing it earlier would hang up the child's terminal and could
    // kill the batch with SIGHUP before it returns 0.
    close(terminal);
    EXPECT_TRUE(WIFEXITED(wait) && WEXITSTATUS(wait) == 0) << wait;
}

// 369/256 × i in decimal with a comma: Vas for Fs = 32, Fc = 50, Vb = i, where every step is exact.
std::string ExactVas(int i) {
    const long scaled = 369L * i;
    // 1/256 is 0.00390625, so the remainder times 390625 is the fraction in eight digits. Adding
    // 100000000 and cutting off its leading 1 keeps the zeros in front: a remainder of 1 gives
    // 00390625. For i = 1 the remainder is 113 and the fraction 44140625.
    std::string fraction = std::to_string(scaled % 256 * 390625 + 100000000).substr(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    // For i = 1 this gives 1,44140625. A whole number gets no comma: i = 256 gives 369.
    return std::to_string(scaled / 256) + (fraction.empty() ? "" : "," + fraction);
}

TEST(ParvekCalcBatch, ManyRowsComeOutWholeAndInOrder) {
    // Many times the output buffer, so that it is written in many pieces.
    std::string table = "Fs\tFc\tVb\n", expected = "Fs\tFc\tVb\tVas\terror\n";
    // Each row has its own Vb and Vas, so a row lost, repeated or out of place at a buffer's edge
    // shows as a difference.
    for (int i = 0; i < 20000; ++i) {
        const std::string row = "32\t50\t" + std::to_string(i);
        table += row + "\n";
        expected += row + "\t" + ExactVas(i) + "\t\n";
    }
    const cli_test::ProgramRun run = RunParvekCalc({"--mark", ",", "batch", "vas-box"}, table);
    EXPECT_EQ(run.status, 0);
    // Compared with == inside EXPECT_TRUE, so that a failure prints the place of the first
    // difference and not two tables of 20000 rows.
    EXPECT_TRUE(run.out == expected) << "first difference at byte "
                                     << std::ranges::mismatch(run.out, expected).in1 - run.out.begin();
}

}  // namespace

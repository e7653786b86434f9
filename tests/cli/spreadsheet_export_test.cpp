// parvek-calc batch on tables as LibreOffice Calc and Excel save them under a Russian or an English
// locale: each row's results are those of the single command on its values, and the table comes
// back in the separator, quoting, line ends and encoding it was saved with.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include "parvek_calc_run.h"

namespace {

using cli_test::RunParvekCalc;

// The code point of each character of well-formed UTF-8.
std::u32string Characters(const std::string& utf8) {
    std::u32string characters;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte tells the length: below 0x80 one byte, below 0xE0 two, below 0xF0 three,
        // else four. The bytes after it are not checked, hence the need for well-formed input.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07 for
        // four. Each further byte adds six. А is D0 90: 0x10 from the lead, shifted to 0x400, with
        // 0x10 from the second gives U+0410.
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) code = code << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        characters += code;
        i += length;
    }
    return characters;
}

// The bytes a spreadsheet saves for a UTF-8 text in each of its encodings.
std::string Utf8WithMark(const std::string& text) { return "\xEF\xBB\xBF" + text; }

std::string Utf16LeWithMark(const std::string& text) {
    std::string bytes = "\xFF\xFE";
    for (char32_t code : Characters(text)) {
        std::u16string units;
        // A code point from 0x10000 up takes two surrogates, ten bits in each: U+1F600 leaves
        // 0xF600, which gives D83D and DE00.
        if (code < 0x10000) units += static_cast<char16_t>(code);
        else
            units += {static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)),
                      static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF))};
        // Little-endian, the low byte first: U+0410 becomes 10 04.
        for (const char16_t unit : units) (bytes += static_cast<char>(unit & 0xFF)) += static_cast<char>(unit >> 8);
    }
    return bytes;
}

// Windows-1251 for the characters the fixtures use: ASCII, А to я, Ё and ё.
std::string Cp1251(const std::string& text) {
    // The 64 letters from А to я follow one another in Unicode and in the code page alike, so one
    // offset serves them all: я is 0x3F after А and becomes 0xFF. Ё and ё lie outside that run and
    // need branches of their own. Any other character fails the test and adds no byte.
    std::string bytes;
    for (const char32_t code : Characters(text)) {
        if (code < 0x80) bytes += static_cast<char>(code);
        else if (code >= U'А' && code <= U'я') bytes += static_cast<char>(0xC0 + (code - U'А'));
        else if (code == U'Ё') bytes += '\xA8';
        else if (code == U'ё') bytes += '\xB8';
        else ADD_FAILURE() << "no cp1251 byte for U+" << std::hex << static_cast<unsigned>(code);
    }
    return bytes;
}

// Stands in the encode field for exports that are UTF-8 without a mark.
std::string Unchanged(const std::string& text) { return text; }

// The results of `parvek-calc q` on the values, in the order of the command's result keys.
std::vector<std::string> SingleRun(const std::vector<std::string>& values, const std::string& locale) {
    std::vector<std::string> args{"q"};
    args.insert(args.end(), values.begin(), values.end());
    const cli_test::ProgramRun run = RunParvekCalc(args, {}, locale);
    EXPECT_EQ(run.status, 0) << run.err;
    std::vector<std::string> results;
    // Each output line is a key, a tab and a value; only the value is kept.
    for (std::size_t start = 0; start < run.out.size();) {
        const std::size_t tab = run.out.find('\t', start), end = run.out.find('\n', start);
        results.push_back(run.out.substr(tab + 1, end - tab - 1));
        start = end + 1;
    }
    // Three, as the caller sets them under Qms, Qes and Qts by position alone.
    EXPECT_EQ(results.size(), 3u) << run.out;
    return results;
}

// The same numbers twice: text goes into the table, values to the single command. The two must
// agree, and the values carry the decimal mark of the export's locale.
struct ExportRow {
    std::string text;                 // as the spreadsheet writes it, without its line end
    std::vector<std::string> values;  // Rmax, Re, Fs, F1, F2 as the cells hold them
};

// One dialect with its table. Header and rows are held as UTF-8 and encoded only once the table is
// put together, so that a byte-order mark stands once, at its start.
struct SpreadsheetExport {
    const char* kind;
    std::string locale;
    std::vector<std::string> options;  // the one option it needs, if any
    char separator;
    std::string lineEnd;
    std::string (*encode)(const std::string&);
    std::string header;
    std::vector<ExportRow> rows;
};

// A result cell as the spreadsheet would write it: quoted where it holds the separator.
std::string Cell(const std::string& text, char separator) {
    // With a comma between cells 15,49 becomes "15,49"; with a semicolon it stays bare. Quotes
    // inside the text are not doubled, which is enough for numbers.
    return text.find(separator) == std::string::npos ? text : "\"" + text + "\"";
}

// The expected table holds no result written out here: it is built from the export's own header
// and rows and from what the single command prints for the same values. A change in the
// calculation thus passes as long as batch and the single command agree, while a change of
// separator, quotes, line ends or encoding fails.
TEST(SpreadsheetExports, ComeBackInTheirOwnDialectWithTheSingleCommandsResults) {
    // The line feed inside the quotes belongs to the cell: it must not end the row, and it stays a
    // lone LF in the exports whose rows end in CR LF.
    const std::string note = "\"первая строка\nвторая строка\"";
    // In each export the first row has whole numbers and a note that runs over two lines; the
    // second has a semicolon in its name, decimal fractions and an empty last cell. Where the
    // separator is not a semicolon the name may stand bare or in quotes, and has to come back just
    // as it was.
    const std::vector<SpreadsheetExport> exports{
        {"LibreOffice Calc ru, Text CSV: ; and UTF-8",
         "ru_RU.UTF-8",
         {},
         ';',
         "\n",
         Unchanged,
         "Имя;Rmax;Re;Fs;F1;F2;Заметка",
         {{"Динамик А;40;6;32;25;41;" + note, {"40", "6", "32", "25", "41"}},
          {"\"Б; запасной\";35,5;5,8;40;30;52;", {"35,5", "5,8", "40", "30", "52"}}}},
        {"Excel ru, CSV (разделители — запятые): ;, Windows-1251 and CR LF",
         "ru_RU.UTF-8",
         {"--charset", "cp1251"},
         ';',
         "\r\n",
         Cp1251,
         "Имя;Rmax;Re;Fs;F1;F2;Заметка",
         {{"Динамик Ё;40;6;32;25;41;" + note, {"40", "6", "32", "25", "41"}},
          {"\"Б; запасной\";35,5;5,8;40;30;52;", {"35,5", "5,8", "40", "30", "52"}}}},
        {"Excel, CSV UTF-8: ;, a byte-order mark and CR LF",
         "ru_RU.UTF-8",
         {},
         ';',
         "\r\n",
         Utf8WithMark,
         "Имя;Rmax;Re;Fs;F1;F2;Заметка",
         {{"Динамик А;40;6;32;25;41;" + note, {"40", "6", "32", "25", "41"}},
          {"\"Б; запасной\";35,5;5,8;40;30;52;", {"35,5", "5,8", "40", "30", "52"}}}},
        {"Excel, Unicode text: UTF-16 LE with its byte-order mark, tabs and CR LF",
         "ru_RU.UTF-8",
         {},
         '\t',
         "\r\n",
         Utf16LeWithMark,
         "Имя\tRmax\tRe\tFs\tF1\tF2\tЗаметка",
         {{"Динамик А\t40\t6\t32\t25\t41\t" + note, {"40", "6", "32", "25", "41"}},
          {"Б; запасной\t35,5\t5,8\t40\t30\t52\t", {"35,5", "5,8", "40", "30", "52"}}}},
        {"LibreOffice Calc ru, Text CSV with , between cells: numbers in quotes",
         "ru_RU.UTF-8",
         {},
         ',',
         "\n",
         Unchanged,
         "Имя,Rmax,Re,Fs,F1,F2,Заметка",
         {{"Динамик А,40,6,32,25,41," + note, {"40", "6", "32", "25", "41"}},
          {"\"Б; запасной, 2\",\"35,5\",\"5,8\",40,30,52,", {"35,5", "5,8", "40", "30", "52"}}}},
        {"Excel en, CSV: , and the decimal point, CR LF",
         "C.UTF-8",
         {},
         ',',
         "\r\n",
         Unchanged,
         "Name,Rmax,Re,Fs,F1,F2,Note",
         {{"Driver A,40,6,32,25,41,\"first line\nsecond, line\"", {"40", "6", "32", "25", "41"}},
          {"\"Б; spare\",35.5,5.8,40,30,52,", {"35.5", "5.8", "40", "30", "52"}}}},
        {"Excel for the Mac, CSV (Macintosh): , and CR alone, a line break in a cell an LF",
         "C.UTF-8",
         {},
         ',',
         "\r",
         Unchanged,
         "Name,Rmax,Re,Fs,F1,F2,Note",
         {{"Driver A,40,6,32,25,41,\"first line\nsecond, line\"", {"40", "6", "32", "25", "41"}},
          {"\"B; spare\",35.5,5.8,40,30,52,", {"35.5", "5.8", "40", "30", "52"}}}},
    };
    for (const SpreadsheetExport& e : exports) {
        SCOPED_TRACE(e.kind);
        const std::string sep(1, e.separator);
        std::string table = e.header + e.lineEnd;
        // Batch adds four columns after those of the table: the three results and the error.
        std::string expected = e.header + sep + "Qms" + sep + "Qes" + sep + "Qts" + sep + "error" + e.lineEnd;
        for (const ExportRow& row : e.rows) {
            table += row.text + e.lineEnd;
            expected += row.text;
            for (const std::string& result : SingleRun(row.values, e.locale))
                expected += sep + Cell(result, e.separator);
            // The error cell of a row that succeeded is empty, so the line ends in a separator.
            expected += sep + e.lineEnd;
        }
        // The options stand before the command name, as in the other tests here.
        std::vector<std::string> args = e.options;
        args.insert(args.end(), {"batch", "q"});
        const cli_test::ProgramRun run = RunParvekCalc(args, e.encode(table), e.locale);
        // Compared as encoded bytes, so the mark and the line ends count as well.
        EXPECT_EQ(run.out, e.encode(expected));
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 0);
    }
}

// The result in each case is √(Rmax·Re) = √(40·6) = √240 = 15,4919333848297. Each header is to
// come back letter for letter, with Rx and error added in the separator that was found or given.
TEST(SpreadsheetExports, SeparatorIsFoundFromTheFirstLineOrGiven) {
    struct SeparatorCase {
        const char* behaviour;
        std::vector<std::string> options;
        std::string table;
        std::string out;
    };
    // The headers hold rival separators on purpose. In the first, n;1,2 would split at a semicolon
    // or a comma if the tab did not win. In the third the only tab is inside quotes, so the
    // semicolon is taken. Given with --sep, the separator wins over whatever else the header
    // holds.
    const SeparatorCase cases[] = {
        {"a tab wins over ; and ,",
         {},
         "n;1,2\tRmax\tRe\na;b,c\t40\t6\n",
         "n;1,2\tRmax\tRe\tRx\terror\na;b,c\t40\t6\t15,4919333848297\t\n"},
        {"; wins over ,", {}, "n,1;Rmax;Re\na,b;40;6\n", "n,1;Rmax;Re;Rx;error\na,b;40;6;15,4919333848297;\n"},
        {"a separator inside quotes does not count",
         {},
         "\"a\tb\";Rmax;Re\nx;40;6\n",
         "\"a\tb\";Rmax;Re;Rx;error\nx;40;6;15,4919333848297;\n"},
        {"--sep tab",
         {"--sep", "tab"},
         "n;1\tRmax\tRe\nx\t40\t6\n",
         "n;1\tRmax\tRe\tRx\terror\nx\t40\t6\t15,4919333848297\t\n"},
        {"--sep=,: the result is quoted as it holds the separator",
         {"--sep=,"},
         "n;1,Rmax,Re\nx;y,40,6\n",
         "n;1,Rmax,Re,Rx,error\nx;y,40,6,\"15,4919333848297\",\n"},
        {"--sep |", {"--sep", "|"}, "Rmax|Re\n40|6\n", "Rmax|Re|Rx|error\n40|6|15,4919333848297|\n"},
        {"--sep given a tab itself",
         {"--sep", "\t"},
         "n;1\tRmax\tRe\nx\t40\t6\n",
         "n;1\tRmax\tRe\tRx\terror\nx\t40\t6\t15,4919333848297\t\n"},
        {"names in any letter case, with blanks around them",
         {},
         " rmax \t\"RE \"\n40\t6\n",
         " rmax \t\"RE \"\tRx\terror\n40\t6\t15,4919333848297\t\n"},
    };
    for (const SeparatorCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        // The mark is fixed here, as these runs use the default C.UTF-8 locale; a result then
        // holds a comma, which the --sep=, case needs.
        std::vector<std::string> args{"--mark", ","};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.insert(args.end(), {"batch", "rx"});
        const cli_test::ProgramRun run = RunParvekCalc(args, c.table);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 0);
    }
}

// A table in a scratch file, removed with the object.
class ScratchTable {
public:
    explicit ScratchTable(const std::string& bytes) {
        std::string pattern = (std::filesystem::temp_directory_path() / "parvek_export_XXXXXX").string();
        // Creates the file, which reserves its name; the descriptor is not needed, as the bytes
        // are written through a stream that is closed by the end of its statement, before any
        // program reads them.
        const int fd = mkstemp(pattern.data());
        EXPECT_GE(fd, 0);
        close(fd);
        path_ = pattern;
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~ScratchTable() { std::filesystem::remove(path_); }
    ScratchTable(const ScratchTable&) = delete;
    ScratchTable& operator=(const ScratchTable&) = delete;
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// One table goes in three ways, as a named file, as standard input from a file and through a pipe,
// and then once more with its code page named. The first three must end in the same message and
// status 64; they differ in how much is written before it.
TEST(SpreadsheetExports, TableThatIsNoUtf8IsNeverPassedThrough) {
    // Windows-1251 with its Cyrillic only in the third line's note.
    const std::string table = "Rmax;Re;note\n40;6;ok\n40;6;" + Cp1251("Заметка") + "\n40;6;ok\n";
    const std::string message =
        "line 3 is not UTF-8: for a table saved in Windows Cyrillic use --charset cp1251 (cp1252 for Western), "
        "or save it as UTF-8\n";

    const ScratchTable file(table);
    const cli_test::ProgramRun fromFile = RunParvekCalc({"--mark", ",", "batch", "rx", file.Path()});
    EXPECT_EQ(fromFile.out, "");
    EXPECT_EQ(fromFile.err, "parvek-calc: " + file.Path() + ": " + message);
    EXPECT_EQ(fromFile.status, 64);

    // Standard input from a file is checked whole too.
    const cli_test::ProgramRun redirected = RunParvekCalc({"--mark", ",", "batch", "rx"}, table);
    EXPECT_EQ(redirected.out, "");
    EXPECT_EQ(redirected.err, "parvek-calc: standard input: " + message);
    EXPECT_EQ(redirected.status, 64);

    // From a pipe the rows before that line have been written; that line and all after it are not.
    const std::string piped =
        "cat " + file.Path() + " | " + test_support::EmulatorPrefix() + PARVEK_CALC " --mark , batch rx 2>&1";
    // With 2>&1 both streams share the pipe, so the order of the rows and the message is tested
    // too.
    FILE* pipe = popen(piped.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    // Larger than the expected output, then cut to the bytes read; surplus output would still show
    // up in the comparison.
    std::string shown(1024, '\0');
    shown.resize(fread(shown.data(), 1, shown.size(), pipe));
    // pclose gives a wait status, with the exit status in its second byte: 64 becomes 64 << 8. The
    // shell reports the last command of the pipeline, so this is parvek-calc's status and not that
    // of cat.
    EXPECT_EQ(pclose(pipe), 64 << 8);
    EXPECT_EQ(shown, "Rmax;Re;note;Rx;error\n40;6;ok;15,4919333848297;\nparvek-calc: standard input: " + message);

    // With the code page named, the same bytes are accepted and the note comes back in them.
    const cli_test::ProgramRun named = RunParvekCalc({"--mark", ",", "--charset", "cp1251", "batch", "rx"}, table);
    EXPECT_EQ(named.out, "Rmax;Re;note;Rx;error\n40;6;ok;15,4919333848297;\n40;6;" + Cp1251("Заметка") +
                             ";15,4919333848297;\n40;6;ok;15,4919333848297;\n");
    EXPECT_EQ(named.status, 0);
}

TEST(SpreadsheetExports, CodePagesComeBackByteForByte) {
    // Every byte from 0x80 up, the unassigned ones too, in a note cell of either code page.
    std::string high;
    // The counter is an int, as an unsigned char would wrap from 0xFF to 0 and the loop would not
    // end.
    for (int byte = 0x80; byte <= 0xFF; ++byte) high += static_cast<char>(byte);
    // The names as users type them, in any letter case.
    for (const std::string charset : {"cp1251", "cp1252", "Windows-1251", "CP1251"}) {
        SCOPED_TRACE(charset);
        // True for three of the four names; only cp1252 has no Cyrillic.
        const bool cyrillic = charset.ends_with("1251");
        const cli_test::ProgramRun run =
            RunParvekCalc({"--mark", ",", "--charset", charset, "batch", "rx"}, "Rmax;Re;n\r\n40;x;" + high + "\r\n");
        // The x in Re makes the row fail: its Rx cell stays empty and the error cell is filled.
        // The message is written in the table's code page, where cp1252 has a question mark for
        // each of the six Cyrillic letters.
        EXPECT_EQ(run.out, "Rmax;Re;n;Rx;error\r\n40;x;" + high + ";;" +
                               (cyrillic ? Cp1251("Re: Ошибкаx") : "Re: ??????x") + "\r\n");
        // The summary on standard error is UTF-8 whatever the code page. It counts one data row,
        // but numbers it 2, as the header is row 1.
        EXPECT_EQ(run.err, "parvek-calc: 1 of 1 rows did not complete (first: row 2, Re: Ошибкаx)\n");
        EXPECT_EQ(run.status, 2);
    }
    // JSON comes out as UTF-8 although the table is cp1251, with the cells as strings. Only the
    // beginning is compared.
    const cli_test::ProgramRun json =
        RunParvekCalc({"--json", "--charset", "cp1251", "batch", "rx"}, Cp1251("Имя;Rmax;Re\nЁж;40;6\n"));
    EXPECT_TRUE(json.out.starts_with(R"({"row": 2, "columns": {"Имя": "Ёж", "Rmax": "40", "Re": "6"}, )")) << json.out;
    // The mark has no byte in cp1251, so the run is refused before any output.
    const cli_test::ProgramRun mark =
        RunParvekCalc({"--mark", "٫", "--charset", "cp1251", "batch", "rx"}, "Rmax;Re\n40;6\n");
    EXPECT_EQ(mark.out, "");
    EXPECT_EQ(mark.err,
              "parvek-calc: the decimal mark \"٫\" cannot be written in cp1251: choose another with --mark\n");
    EXPECT_EQ(mark.status, 64);
}

}  // namespace

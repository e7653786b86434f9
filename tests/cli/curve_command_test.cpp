// parvek-calc and measurement files, through the built program: the curve command, values written
// @FILE, batch curve and the plot, each held against the calculations run on the texts it gives.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <iterator>
#include <utility>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/loudspeaker_model.h"
#include "measurement_files.h"
#include "parvek_calc_run.h"

namespace {

using cli_test::RunParvekCalc;
using cli_test::ScratchFolder;
using cli_test::ValueOf;
using cli_test::kFreeAir;
using cli_test::kAddedMass;
using cli_test::kInBox;
using cli_test::kFiles;
namespace fs = std::filesystem;

// Runs the built program on impedance measurement files and compares its readings, messages, JSON,
// plot and batch table with fixed texts or with a second run. A frequency is first read from a
// file and then typed into an ordinary command, so both ways of giving it must end in the same
// output. Files made up for a test are written to its ScratchFolder before the program starts;
// kFreeAir, kAddedMass and kInBox are shared by several tests. Statuses 66 and 74 separate a file
// that cannot be opened from output that cannot be written, and 2 covers a file or value that
// cannot be used.
constexpr int kCompleted = 0, kInputError = 2, kEmptyValue = 4, kUsage = 64, kNoInput = 66, kOutputError = 74;

// Reads the resonance by a bare curve run and returns the text exactly as printed, so it can be
// typed into another command without rounding it again.
std::string Fs(const std::string& file) { return ValueOf(RunParvekCalc({"curve", file}).out, "Fs"); }

// Without --re the curve gives only Fs and Rmax; Re is what adds Rx, F1, F2, the Q factors and the
// symmetry. The Re of 6,2 is written with the mark given by --mark.
TEST(ParvekCalcCurve, ReadsTheResonanceAndWithReTheQFactorsOfTheExactEngine) {
    const cli_test::ProgramRun bare = RunParvekCalc({"--mark", ",", "curve", kFreeAir});
    EXPECT_EQ(bare.out, "Fs\t42,00\nRmax\t68,173\n");
    EXPECT_EQ(bare.err, "");
    EXPECT_EQ(bare.status, kCompleted);

    const cli_test::ProgramRun run = RunParvekCalc({"--mark", ",", "curve", kFreeAir, "--re", "6,2"});
    // Fatal, because the values taken from the output below feed further runs and would only
    // produce misleading failures after a bad status.
    ASSERT_EQ(run.status, kCompleted) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string rmax = ValueOf(run.out, "Rmax"), fs = ValueOf(run.out, "Fs");
    const std::string f1 = ValueOf(run.out, "F1"), f2 = ValueOf(run.out, "F2");
    // F1 and F2 of the model driver (Qms 4.5, Qes 0.45) to the found hundredth.
    EXPECT_EQ(f1, "29,28");
    EXPECT_EQ(f2, "60,25");
    // Rx and the Q factors are the calculations' own on the texts the file gave.
    const std::string rx = RunParvekCalc({"--mark", ",", "rx", rmax, "6,2"}).out;
    // The printed, rounded texts go back in as arguments. If curve calculated from its unrounded
    // readings instead, the last digits of Rx and the Q factors would differ from these runs.
    const std::string q = RunParvekCalc({"--mark", ",", "q", rmax, "6,2", fs, f1, f2}).out;
    // Fixes the order of the lines as well as their values. The symmetry is sqrt(F1·F2)/Fs:
    // sqrt(29.28·60.25) = 42.001, and divided by 42.00 that is 1.000 to three places.
    EXPECT_EQ(run.out, "Fs\t" + fs + "\nRmax\t" + rmax + "\n" + rx + "F1\t" + f1 + "\nF2\t" + f2 + "\n" + q +
                           "symmetry\t1,000\n");
}

TEST(ParvekCalcCurve, AFileValueIsItsResonanceFrequency) {
    const std::string free = Fs(kFreeAir), loaded = Fs(kAddedMass), boxed = Fs(kInBox);
    // The three readings are fixed before they are used as typed values; otherwise a wrong reading
    // would appear on both sides of the comparisons below and go unnoticed.
    ASSERT_EQ(free, "42.00");
    // The model's 42·sqrt(20/28) = 35.496 Hz and 42·sqrt(3) = 72.746 Hz, read off 1/24-octave grids.
    ASSERT_EQ(loaded, "35.49");
    ASSERT_EQ(boxed, "72.73");
    struct FileValueCase {
        std::vector<std::string> withFiles;
        std::vector<std::string> typed;
    };
    // Each pair is the same command, once with @ and a file and once with the frequency typed. In
    // the --json pair the whole objects must match, so a value from a file leaves no trace there.
    // In q only Fs comes from a file.
    const FileValueCase cases[] = {
        {{"vas-mass", "115", "@" + kFreeAir, "8.017", "@" + kAddedMass}, {"vas-mass", "115", free, "8.017", loaded}},
        {{"vas-box", "@" + kFreeAir, "@" + kInBox, "20"}, {"vas-box", free, boxed, "20"}},
        {{"--json", "vas-box", "@" + kFreeAir, "@" + kInBox, "20"}, {"--json", "vas-box", free, boxed, "20"}},
        {{"q", "68.173", "6.2", "@" + kFreeAir, "29.28", "60.25"}, {"q", "68.173", "6.2", free, "29.28", "60.25"}},
    };
    for (const FileValueCase& c : cases) {
        SCOPED_TRACE(c.withFiles[0] + " " + c.withFiles[1]);
        const cli_test::ProgramRun withFiles = RunParvekCalc(c.withFiles), typed = RunParvekCalc(c.typed);
        EXPECT_EQ(withFiles.status, kCompleted) << withFiles.err;
        EXPECT_EQ(withFiles.out, typed.out);
        // Two empty outputs would also be equal, so the comparison alone does not prove that
        // anything was calculated.
        EXPECT_FALSE(withFiles.out.empty());
    }
}

// Checks of the command line come before any file is opened: first the number of values, then
// whether each @ value stands where a resonance is asked for. That is why "rx @file" with a
// missing file complains of the count, and a misplaced @ gives status 64 and not 66, even when an
// earlier @ value is in a proper place.
TEST(ParvekCalcCurve, AFileThatGivesNoReadingSaysWhyAndWhere) {
    const ScratchFolder folder;
    // The same 8 ohms at all five frequencies leave no maximum to take for a resonance.
    const std::string resistor = folder.Write("resistor.txt", "20 8\n50 8\n100 8\n200 8\n500 8\n");
    const std::string broken = folder.Write("broken.txt", "# f Z\n20 8\n50 9,5,1,x\n");
    // Only the path is made, no file, so opening it has to fail.
    const std::string unreadable = (folder.Path() / "none.zma").string();
    struct ErrorCase {
        const char* behaviour;
        std::vector<std::string> args;
        std::string out;
        std::string errStart;
        int status;
    };
    // Messages about a file name its path without the @, while usage errors quote the argument
    // with it. A bad Re comes to light after the resonance has been read, so Fs and Rmax are
    // already printed: 6x is no number, 80 is above the Rmax of 68.173 and -6 is below zero. The
    // -6 is still taken as the value of --re, not as an option.
    const ErrorCase cases[] = {
        {"no such file", {"curve", unreadable}, "", "parvek-calc: " + unreadable + ": No such file", kNoInput},
        {"a folder", {"curve", kFiles}, "", "parvek-calc: " + kFiles + ": Is a directory", kNoInput},
        {"a file value that is no file", {"vas-box", "@" + unreadable, "50", "20"}, "", "parvek-calc: " + unreadable,
         kNoInput},
        {"a file value where Rmax is asked",
         {"rx", "@" + kFreeAir, "6"},
         "",
         "parvek-calc: @" + kFreeAir + ": a measurement file gives only a frequency (Fs, Fm or Fc), not Rmax. Try",
         kUsage},
        {"file values in the places of D and M",
         {"vas-mass", "@" + kFreeAir, "@" + kFreeAir, "@" + kFreeAir, "@" + kAddedMass},
         "",
         "parvek-calc: @" + kFreeAir + ": a measurement file gives only a frequency (Fs, Fm or Fc), not D. Try",
         kUsage},
        {"a file value in the place of F1, a frequency but no resonance",
         {"q", "40", "6", "@" + kFreeAir, "@" + kFreeAir, "60"},
         "",
         "parvek-calc: @" + kFreeAir + ": a measurement file gives only a frequency (Fs, Fm or Fc), not F1. Try",
         kUsage},
        {"a file value in a wrong place is refused before any file is read",
         {"vas-box", "@" + unreadable, "50", "@" + unreadable},
         "",
         "parvek-calc: @" + unreadable + ": a measurement file gives only a frequency (Fs, Fm or Fc), not Vb. Try",
         kUsage},
        {"no peak",
         {"curve", resistor},
         "",
         "parvek-calc: " + resistor + ": На кривой нет резонансного пика",
         kInputError},
        {"a file value with no peak",
         {"vas-box", "@" + resistor, "50", "20"},
         "",
         "parvek-calc: " + resistor + ": На кривой нет резонансного пика",
         kInputError},
        {"a line that cannot be read", {"curve", broken}, "", "parvek-calc: " + broken + ": Строка 3", kInputError},
        {"Re no number: the resonance, then the window's notice",
         {"curve", kFreeAir, "--re", "6x"},
         "Fs\t42.00\nRmax\t68.173\n",
         "parvek-calc: " + kFreeAir + ": Re: Ошибка6x",
         kInputError},
        {"Re above Rmax",
         {"curve", kFreeAir, "--re", "80"},
         "Fs\t42.00\nRmax\t68.173\n",
         "parvek-calc: " + kFreeAir + ": Re должно быть больше нуля и меньше Rmax",
         kInputError},
        {"Re below zero",
         {"curve", kFreeAir, "--re", "-6"},
         "Fs\t42.00\nRmax\t68.173\n",
         "parvek-calc: " + kFreeAir + ": Re должно быть больше нуля и меньше Rmax",
         kInputError},
        {"--re outside curve",
         {"rx", "40", "6", "--re", "6"},
         "",
         "parvek-calc: --re and --svg are for curve and ts only",
         kUsage},
        {"two files", {"curve", kFreeAir, kInBox}, "", "parvek-calc: curve takes one file", kUsage},
        {"the count is checked before a file is read",
         {"rx", "@" + unreadable},
         "",
         "parvek-calc: rx takes 2 values, not 1",
         kUsage},
    };
    for (const ErrorCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        const cli_test::ProgramRun run = RunParvekCalc(c.args);
        EXPECT_EQ(run.out, c.out);
        // Only the start is compared because the messages go on with advice or details; standard
        // output and the status must match in full.
        EXPECT_TRUE(run.err.starts_with(c.errStart)) << run.err;
        EXPECT_EQ(run.status, c.status);
    }
}

TEST(ParvekCalcCurve, JsonNamesTheStatusTheLineAndTheWarning) {
    const ScratchFolder folder;
    const std::string broken = folder.Write("broken.txt", "Freq Z\n20 8\n50 x\n");
    const cli_test::ProgramRun failed = RunParvekCalc({"--json", "curve", broken});
    EXPECT_EQ(failed.status, kInputError);
    EXPECT_TRUE(
        failed.out.starts_with(R"({"status": "curve_error", "results": {}, "curve_error": {"message": "Строка 3)"))
        << failed.out;
    // The number of the faulty line is a member of its own beside the message, so a script need
    // not pick it out of the Russian text.
    EXPECT_TRUE(failed.out.ends_with(R"(", "line": 3}})"
                                     "\n"))
        << failed.out;

    // The JSON message holds only the notice about Re, without the file's path that standard error
    // puts before it.
    const cli_test::ProgramRun badRe = RunParvekCalc({"--json", "curve", kFreeAir, "--re", "6x"});
    EXPECT_TRUE(badRe.out.ends_with(R"("input_error": {"field": "Re", "message": "Ошибка6x"}})"
                                    "\n"))
        << badRe.out;
}

TEST(ParvekCalcCurve, JsonIsOneObjectWhateverTheFileDid) {
    const ScratchFolder folder;
    // Two lines of words without a single number, so the file opens but holds no measurement: a
    // curve_error with status 2, not a file_error with 66.
    const std::string notes = folder.Write("notes.txt", "Заметки о динамике\nбез измерений\n");
    const std::string resistor = folder.Write("resistor.txt", "20 8\n50 8\n100 8\n200 8\n");
    const std::string missing = (folder.Path() / "missing.txt").string();
    const std::string noLines = "В файле нет строк с частотой и модулем импеданса; выберите файл измерения импеданса.";
    struct JsonCase {
        const char* behaviour;
        std::vector<std::string> args;
        std::string out;
        int status;
    };
    // The members of the error tell where the file came from. A value given as @FILE names its
    // field and file, curve names the file only when it cannot be opened, and a curve without a
    // peak carries the message alone, with no line. An empty Re is not a curve error: it ends with
    // status 4 and keeps Fs and Rmax. The paths are pasted in unescaped, so the scratch folder's
    // path must not hold a quote or a backslash.
    const JsonCase cases[] = {
        {"a file value that holds no measurement",
         {"--json", "vas-box", "@" + notes, "30", "50"},
         R"({"status": "curve_error", "results": {}, "curve_error": {"field": "Fs", "file": ")" + notes +
             R"(", "message": ")" + noLines + "\"}}\n",
         kInputError},
        {"a file value that cannot be opened",
         {"--json", "vas-box", "40", "@" + missing, "50"},
         R"({"status": "file_error", "results": {}, "file_error": {"field": "Fc", "file": ")" + missing +
             R"(", "message": "No such file or directory"}})" + "\n",
         kNoInput},
        {"a curve that cannot be opened",
         {"--json", "curve", missing},
         R"({"status": "file_error", "results": {}, "file_error": {"file": ")" + missing +
             R"(", "message": "No such file or directory"}})" + "\n",
         kNoInput},
        {"a curve with no resonance names no line",
         {"--json", "curve", resistor},
         R"({"status": "curve_error", "results": {}, "curve_error": {"message": "На кривой нет резонансного пика; )"
         R"(проверьте, что измерен динамик, а не резистор."}})" "\n",
         kInputError},
        {"an empty Re",
         {"--json", "curve", kFreeAir, "--re", ""},
         R"({"status": "empty_value", "results": {"Fs": {"text": "42.00", "value": 42.00}, )"
         R"("Rmax": {"text": "68.173", "value": 68.173}}, "empty_value": {"field": "Re"}})" "\n",
         kEmptyValue},
    };
    for (const JsonCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        // The mark is put before each row's own arguments so that texts such as 42.00 do not
        // depend on the locale of the run.
        std::vector<std::string> args{"--mark", "."};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const cli_test::ProgramRun run = RunParvekCalc(args);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.status, c.status);
    }
}

TEST(ParvekCalcCurve, AFileValuesWarningsAndReInTheOtherMarkAreSaidOnStandardError) {
    const ScratchFolder folder;
    // The modulus rises to 20 ohms at 20 Hz and again to 19 ohms at 70 Hz, so there are two peaks
    // and the choice of a resonance is in doubt. That is a warning, not an error: the calculation
    // goes on with status 0.
    const std::string twoPeaks = folder.Write("vented.txt", "10 6\n20 20\n30 8\n50 7\n70 19\n90 7\n120 6.5\n");
    const cli_test::ProgramRun run = RunParvekCalc({"--mark", ".", "vas-box", "@" + twoPeaks, "50", "20"});
    EXPECT_EQ(run.status, kCompleted) << run.err;
    EXPECT_TRUE(run.err.starts_with("parvek-calc: " + twoPeaks + ": На кривой несколько резонансов")) << run.err;
    const cli_test::ProgramRun json = RunParvekCalc({"--mark", ".", "--json", "vas-box", "@" + twoPeaks, "50", "20"});
    // The warning's text in JSON also starts with the path, which matters where a command takes
    // two files.
    EXPECT_NE(json.out.find(R"("warning": ")" + twoPeaks + ": На кривой несколько резонансов"), std::string::npos)
        << json.out;

    // Re follows the same mark as the other values, so 6,2 is refused under a period and gets the
    // same hint, with 6.2 as the suggestion.
    const cli_test::ProgramRun comma = RunParvekCalc({"--mark", ".", "curve", kFreeAir, "--re", "6,2"});
    EXPECT_EQ(comma.status, kInputError);
    EXPECT_EQ(comma.err, "parvek-calc: " + kFreeAir +
                             ": Re: Ошибка6,2\nparvek-calc: the decimal mark here is \".\"; write 6.2 or use --mark ,\n");
}

TEST(ParvekCalcCurve, ALopsidedPeakCompletesWithAWarningLine) {
    // The voice coil's inductance leans the peak of this driver: sqrt(F1·F2)/Fs reads 0,955.
    const ScratchFolder folder;
    const loudspeaker_model::Driver woofer{50.0, 3.0, 0.8, 4.0, 0.003};
    // The curve is calculated from the model and written out as a measurement file, so the lean of
    // the peak comes from the driver's numbers above and not from noise.
    const std::string file =
        folder.Write("woofer.txt", loudspeaker_model::WriteCurveFile(
                                       loudspeaker_model::ModelCurve(woofer, loudspeaker_model::LogGrid(10, 20000, 24)),
                                       loudspeaker_model::FileShape::SpaceDegrees));
    const cli_test::ProgramRun run = RunParvekCalc({"--mark", ",", "curve", file, "--re", "4"});
    EXPECT_EQ(run.status, kCompleted);
    EXPECT_EQ(ValueOf(run.out, "symmetry"), "0,955");
    // The ratio in the sentence is the symmetry result, written with the same comma. Unlike the
    // warning for an @ value, this line has no path in front. The Q factors are still given, hence
    // status 0.
    EXPECT_EQ(run.err,
              "parvek-calc: Пик несимметричен: √(F1·F2)/Fs = 0,955. Добротности по этой кривой могут быть неточны "
              "(индуктивность катушки, шум).\n");
    const cli_test::ProgramRun json = RunParvekCalc({"--mark", ",", "--json", "curve", file, "--re", "4"});
    EXPECT_NE(json.out.find(R"("warning": "Пик несимметричен)"), std::string::npos) << json.out;
}

TEST(ParvekCalcCurve, ValuesFarBeyondAnyLoudspeakersAreReadAndWrittenInFull) {
    // A peak of 5·10^13 ohms at 20 Hz, and a curve measured in terahertz: numbers no driver gives,
    // but the reading, the fields' texts and the plot still come out whole.
    const ScratchFolder folder;
    const std::string ohms = folder.Write("ohms.txt", "10 5\n20 5e13\n30 6\n40 5\n");
    const std::string hertz = folder.Write("hertz.txt", "1e12 5\n2e12 5e12\n3e12 6\n4e12 5\n");
    const cli_test::ProgramRun run = RunParvekCalc({"curve", ohms, "--re", "4"});
    EXPECT_EQ(run.status, kCompleted) << run.err;
    // The numbers agree with a parabola through the peak and its two neighbours over the logarithm
    // of frequency. Beside 5e13 the neighbours count as zero, so the top lies midway between ln 10
    // and ln 30, at sqrt(10·30) = 17.32 Hz. Its height is 5e13·(ln 3/2)²/(ln 2·ln 1.5) =
    // 5e13·0.30174/0.28105, about 5.368e13, which is above the highest measured point.
    EXPECT_EQ(ValueOf(run.out, "Rmax"), "53680922400907.086");
    EXPECT_EQ(ValueOf(run.out, "Fs"), "17.32");
    const std::string plot = (folder.Path() / "hertz.svg").string();
    const cli_test::ProgramRun far = RunParvekCalc({"curve", hertz, "--svg", plot});
    EXPECT_EQ(far.status, kCompleted) << far.err;
    // By the same rule sqrt(1e12·3e12) = 1.7320508e12, and the two decimals must remain even at
    // thirteen digits before the mark.
    EXPECT_EQ(ValueOf(far.out, "Fs"), "1732050807568.92");
    // Only the plot's existence is checked: the point is that frequencies this large do not stop
    // the drawing.
    EXPECT_TRUE(fs::exists(plot));
}

TEST(ParvekCalcCurve, WritesThePlotWithTheReadingInTheMark) {
    const ScratchFolder folder;
    const std::string plot = (folder.Path() / "free.svg").string();
    const cli_test::ProgramRun run = RunParvekCalc({"--mark", ",", "curve", kFreeAir, "--re", "6,2", "--svg", plot});
    ASSERT_EQ(run.status, kCompleted) << run.err;
    std::ifstream file(plot, std::ios::binary);
    // The plot is read whole and searched for fragments, so its layout may change as long as the
    // SVG element is closed and the labels carry the readings with the comma.
    const std::string svg{std::istreambuf_iterator<char>(file), {}};
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("</svg>"), std::string::npos);
    EXPECT_NE(svg.find("Fs = 42,00 Гц"), std::string::npos);
    EXPECT_NE(svg.find("F1 = 29,28 Гц"), std::string::npos);

    // A plot that cannot be written: the results are out, the plot's failure ends the run.
    const cli_test::ProgramRun unwritten =
        RunParvekCalc({"curve", kFreeAir, "--svg", (folder.Path() / "no" / "such" / "x.svg").string()});
    // The folders no and such were not created, so the plot cannot be opened for writing. The
    // results must be printed all the same, and the status is 74 although the reading itself
    // succeeded.
    EXPECT_EQ(unwritten.out, "Fs\t42.00\nRmax\t68.173\n");
    EXPECT_NE(unwritten.err.find("x.svg: No such file or directory"), std::string::npos) << unwritten.err;
    EXPECT_EQ(unwritten.status, kOutputError);
}

// A relative name in the column File is looked up from the folder that holds the table, not from
// the directory the program was started in, so the copies go into a subfolder next to the table.
TEST(ParvekCalcCurve, BatchReadsEachDriversFileFromTheTablesFolder) {
    const ScratchFolder folder;
    fs::create_directories(folder.Path() / "drivers");
    for (const std::string_view name : {"free_air.zma", "in_box.txt"})
        fs::copy_file(fs::path(kFiles) / name, folder.Path() / "drivers" / name);
    // Rows A and B have relative paths, C names a file that does not exist, D has an absolute path
    // and E has an empty cell. Bad rows stand between and after good ones to show that the batch
    // carries on past them.
    const std::string table =
        folder.Write("table.tsv",
                     "driver\tFile\tRe\nA\tdrivers/free_air.zma\t6,2\nB\tdrivers/in_box.txt\t6,2\n"
                     "C\tdrivers/none.zma\t6,2\nD\t" + kFreeAir + "\t6,2\nE\t\t6,2\n");
    const cli_test::ProgramRun run = RunParvekCalc({"--mark", ",", "batch", "curve", table});
    // One status covers the whole batch: a row with a missing file gives 2 here, where the single
    // command would end with 66.
    EXPECT_EQ(run.status, kInputError);
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < run.out.size();) {
        const std::size_t end = run.out.find('\n', at);
        lines.push_back(run.out.substr(at, end - at));
        at = end + 1;
    }
    // One header and five rows; fatal because the checks below index up to lines[5].
    ASSERT_EQ(lines.size(), 6u) << run.out;
    EXPECT_EQ(lines[0], "driver\tFile\tRe\tFs\tRmax\tRx\tF1\tF2\tQms\tQes\tQts\tsymmetry\terror");
    // Each good row holds the single command's results, in the same order; an absolute path is
    // taken as it is.
    for (const auto& [line, file] :
         {std::pair{lines[1], kFreeAir}, std::pair{lines[2], kInBox}, std::pair{lines[4], kFreeAir}}) {
        std::string expected;
        const std::string single = RunParvekCalc({"--mark", ",", "curve", file, "--re", "6,2"}).out;
        for (std::size_t at = 0; at < single.size();) {
            const std::size_t end = single.find('\n', at);
            // Turns the single command's "name, tab, value" lines into a row's cells: from
            // "Fs\t42,00" it takes what follows the tab and puts a tab before it.
            expected += '\t' + single.substr(single.find('\t', at) + 1, end - single.find('\t', at) - 1);
            at = end + 1;
        }
        // The 4 skips the tab and the three characters of 6,2, so what remains is the nine
        // results. The tab added at the end opens the error column, which must be empty for a good
        // row.
        EXPECT_EQ(line.substr(line.find("\t6,2") + 4), expected + '\t');
    }
    EXPECT_TRUE(lines[3].starts_with("C\tdrivers/none.zma\t6,2\t\t\t\t\t\t\t\t\t\t")) << lines[3];
    EXPECT_NE(lines[3].find("none.zma: No such file or directory"), std::string::npos) << lines[3];
    // Nine result columns stay empty, so ten tabs lie between Re and the message; a new result
    // column would change this count and the tabs in the check of row C.
    EXPECT_EQ(lines[5], "E\t\t6,2" + std::string(10, '\t') + "no file named in the column File");
}

}  // namespace

// parvek-calc with one set of values: its results, its outcomes and exit statuses, --json, the mark
// and the usage errors, each through the built program.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "parvek_calc_run.h"

namespace {

using cli_test::RunParvekCalc;

// Starts the built parvek-calc with chosen arguments and compares its two output streams and its
// exit status with what is expected. Tables of RunCase go through ExpectRuns, one run per row
// under one locale; the usage, help and full-disk tests make their own runs because they compare
// fragments, build the expected line or need a shell. The runs share no state here, so rows can be
// moved or added freely. The statuses pair with the words --json prints: 0 is completed, 2
// input_error, 3 fault and 4 empty_value, while 64 comes with an empty standard output.
constexpr int kCompleted = 0, kInputError = 2, kFault = 3, kEmptyValue = 4, kUsage = 64;

// One run and all it must leave behind. The field behaviour only labels a failure; out and err are
// whole streams, so a result has to be given as name, tab, text and newline, such as
// "Rx\t15,4919333848297\n", and an empty string demands silence.
struct RunCase {
    const char* behaviour;
    std::vector<std::string> args;
    std::string out;
    std::string err;
    int status;
};

// Runs the rows in order with non-fatal checks, so one wrong row does not hide those after it, and
// the trace says which row failed. The default locale has a period as its decimal mark; a row that
// expects commas must pass --mark or be run under another locale.
void ExpectRuns(const std::vector<RunCase>& cases, const std::string& locale = "C.UTF-8") {
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        const cli_test::ProgramRun run = RunParvekCalc(c.args, {}, locale);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.status, c.status);
    }
}

// The expected numbers can be checked by hand. For rx, sqrt(40·6) = 15.49; for vas-box,
// 20·((50/32)² - 1) = 28.828125, and -32 gives the same because the ratio is squared. For
// vas-mass, Mms is 10/((50/40)² - 1) = 17.78 and Mmd is Mms less Mair. For q, Qms is
// 32·sqrt(40/6)/(41 - 25) = 5.16.
TEST(ParvekCalc, CalculationsEndAsTheWindowsDo) {
    // The rows also fix the order of the checks: empty values are looked for first, then values
    // are read from left to right up to the first bad one, then results are calculated and kept up
    // to a fault. With Fs and Fm both 50, (50/50)² - 1 is zero, so Sd stands and Mms faults. With
    // Rmax and Re both 6, Qms is 32·1/16 = 2 and the next division fails. The ratio 1e300/1e-300
    // is 1e600, far above the double limit of about 1.8e308.
    ExpectRuns({
        {"vas-mass: the worked example, every result in the order written",
         {"--mark", ",", "vas-mass", "100", "50", "10", "40"},
         "Sd\t0,00785375\nMms\t17,7777777777778\nMmd\t17,3775719082978\nVas\t5,10715768971278\nMair\t0,"
         "400205869479965\n",
         "",
         kCompleted},
        {"vas-box: the worked example",
         {"--mark", ",", "vas-box", "32", "50", "20"},
         "Vas\t28,828125\n",
         "",
         kCompleted},
        {"rx: the worked example", {"--mark", ",", "rx", "40", "6"}, "Rx\t15,4919333848297\n", "", kCompleted},
        {"q: the worked example",
         {"--mark", ",", "q", "40", "6", "32", "25", "41"},
         "Qms\t5,16397779494322\nQes\t0,911290199107627\nQts\t0,774596669241483\n",
         "",
         kCompleted},
        {"a value with a minus sign is a value, not an option",
         {"--mark", ",", "vas-box", "-32", "50", "20"},
         "Vas\t28,828125\n",
         "",
         kCompleted},
        {"blanks and control characters around a value are trimmed",
         {"--mark", ",", "rx", "\t40\n", " 6 "},
         "Rx\t15,4919333848297\n",
         "",
         kCompleted},

        {"fault after a result: the result before it is printed",
         {"--mark", ",", "vas-mass", "200", "50", "10", "50"},
         "Sd\t0,031415\n",
         "parvek-calc: Floating point division by zero.\n",
         kFault},
        {"fault at the third result of q",
         {"--mark", ",", "q", "6", "6", "32", "25", "41"},
         "Qms\t2\n",
         "parvek-calc: Floating point division by zero.\n",
         kFault},
        {"invalid operation before any result",
         {"rx", "-40", "6"},
         "",
         "parvek-calc: Invalid floating point operation.\n",
         kFault},
        {"overflow at the store of the result",
         {"vas-box", "1e-300", "1e300", "1"},
         "",
         "parvek-calc: Floating point overflow.\n",
         kFault},

        {"input error: the notice keeps the untrimmed text; later values are not looked at",
         {"vas-mass", "100", " 1x ", "zz", "40"},
         "",
         "parvek-calc: Fs: Ошибка 1x \n",
         kInputError},
        {"input error: a number beyond the double range",
         {"rx", "1e400", "6"},
         "",
         "parvek-calc: Rmax: Ошибка1e400\n",
         kInputError},
        {"input error: blanks only are not empty", {"rx", "40", "  "}, "", "parvek-calc: Re: Ошибка  \n", kInputError},
        {"input error: the mark of another locale",
         {"--mark", ",", "vas-box", "32", "50", "20.5"},
         "",
         "parvek-calc: Vb: Ошибка20.5\n"
         "parvek-calc: the decimal mark here is \",\"; write 20,5 or use --mark .\n",
         kInputError},

        {"empty value: nothing is calculated, not even the malformed value before it",
         {"vas-mass", "1x", "50", "10", ""},
         "",
         "parvek-calc: no value for Fm\n",
         kEmptyValue},
        {"empty value: the first empty one is named",
         {"q", "40", "", "32", "", "41"},
         "",
         "parvek-calc: no value for Re\n",
         kEmptyValue},
    });
}

// With --json, standard output is one object on one line: the status, the results so far, and for
// a run that ended early a member named after its cause. An empty results object is still written.
// The plain messages go to standard error as they do without --json, so both streams are compared.
TEST(ParvekCalc, JsonHoldsTheResultsAndWhatEndedTheRun) {
    // The row with odd bytes shows that the two streams treat the same text differently. JSON
    // escapes the quote, the backslash, 0x01 and the newline and puts U+FFFD for the invalid byte;
    // standard error shows 0x01 as <U+0001> and turns the newline into a blank, which keeps the
    // message on one line. In the scientific row, sqrt(1.5e-10·1e-10) = 1.2247e-10.
    ExpectRuns({
        {"completed: each result's text and number, in the order written",
         {"--json", "--mark", ",", "vas-mass", "100", "50", "10", "40"},
         R"({"status": "completed", "results": {"Sd": {"text": "0,00785375", "value": 0.00785375}, )"
         R"("Mms": {"text": "17,7777777777778", "value": 17.7777777777778}, )"
         R"("Mmd": {"text": "17,3775719082978", "value": 17.3775719082978}, )"
         R"("Vas": {"text": "5,10715768971278", "value": 5.10715768971278}, )"
         R"("Mair": {"text": "0,400205869479965", "value": 0.400205869479965}}})"
         "\n",
         "",
         kCompleted},
        {"options in either order",
         {"--mark", ",", "--json", "rx", "40", "6"},
         R"({"status": "completed", "results": {"Rx": {"text": "15,4919333848297", "value": 15.4919333848297}}})"
         "\n",
         "",
         kCompleted},
        {"a number in scientific notation, with a mark of two bytes",
         {"--json", "--mark", "·", "rx", "1·5e-10", "1e-10"},
         R"({"status": "completed", "results": {"Rx": {"text": "1·22474487139159E-10", "value": 1.22474487139159E-10}}})"
         "\n",
         "",
         kCompleted},
        {"a large number without fraction",
         {"--json", "rx", "1e40", "1"},
         R"({"status": "completed", "results": {"Rx": {"text": "1E20", "value": 1E20}}})"
         "\n",
         "",
         kCompleted},
        {"fault after a result: the result before it",
         {"--json", "vas-mass", "200", "50", "10", "50"},
         R"({"status": "fault", "results": {"Sd": {"text": "0.031415", "value": 0.031415}}, )"
         R"("fault": {"class": "EZeroDivide", "message": "Floating point division by zero."}})"
         "\n",
         "parvek-calc: Floating point division by zero.\n",
         kFault},
        {"fault of each class",
         {"--json", "q", "-40", "6", "32", "25", "41"},
         R"({"status": "fault", "results": {}, "fault": {"class": "EInvalidOp", "message": "Invalid floating point operation."}})"
         "\n",
         "parvek-calc: Invalid floating point operation.\n",
         kFault},
        {"overflow",
         {"--json", "vas-box", "1e-300", "1e300", "1"},
         R"({"status": "fault", "results": {}, "fault": {"class": "EOverflow", "message": "Floating point overflow."}})"
         "\n",
         "parvek-calc: Floating point overflow.\n",
         kFault},
        {"input error with quotes, backslashes, control characters and invalid UTF-8 in the text",
         {"--json", "rx", "40", "a\"\\b\x01\xff\n"},
         R"({"status": "input_error", "results": {}, "input_error": {"field": "Re", "message": "Ошибкаa\"\\b\u0001\ufffd\n"}})"
         "\n",
         "parvek-calc: Re: Ошибкаa\"\\b<U+0001>\uFFFD \n",
         kInputError},
        {"empty value",
         {"--json", "vas-box", "32", "", "20"},
         R"({"status": "empty_value", "results": {}, "empty_value": {"field": "Fc"}})"
         "\n",
         "parvek-calc: no value for Fc\n",
         kEmptyValue},
    });
}

// A JSON number may only have a period, so value must not follow the locale although text does. A
// number written with the locale's comma would break the object for a parser.
TEST(ParvekCalc, JsonNumbersAreWrittenWithAPeriodInAnyLocale) {
    const std::vector<RunCase> comma{
        {"the locale's comma in the text, a period in the number",
         {"--json", "vas-box", "32", "50", "20"},
         R"({"status": "completed", "results": {"Vas": {"text": "28,828125", "value": 28.828125}}})"
         "\n",
         "",
         kCompleted},
    };
    // The same table runs under two locales with a comma, without --mark, so the comma can only
    // come from the locale.
    ExpectRuns(comma, "de_DE.UTF-8");
    ExpectRuns(comma, "ru_RU.UTF-8");
    // Here the mark is U+066B, two bytes in UTF-8, so a mark handled as a single char would fail
    // both in reading 1٫5 and in writing the text.
    ExpectRuns(
        {{"an Arabic mark",
          {"--json", "rx", "1٫5", "2"},
          R"({"status": "completed", "results": {"Rx": {"text": "1٫73205080756888", "value": 1.73205080756888}}})"
          "\n",
          "",
          kCompleted}},
        "ar_EG.UTF-8");
}

// Values are read and results written with the same mark, taken from --mark if given and otherwise
// from the locale. The inputs 1.5 and 2 make sqrt(3) = 1.73205080756888, which has enough digits
// to show the mark in the output.
TEST(ParvekCalc, MarkComesFromTheLocaleUnlessGiven) {
    // The second line of the notice rewrites the value with the mark in force. It drops the blank
    // of " 1.5" and suggests 1,5, while the first line quotes the text as typed.
    const std::vector<RunCase> comma{
        {"the locale's comma reads and writes", {"rx", "1,5", "2"}, "Rx\t1,73205080756888\n", "", kCompleted},
        {"a period is not the mark, and a line says which is",
         {"rx", " 1.5", "2"},
         "",
         "parvek-calc: Rmax: Ошибка 1.5\n"
         "parvek-calc: the decimal mark here is \",\"; write 1,5 or use --mark .\n",
         kInputError},
        {"--mark overrides the locale", {"--mark", ".", "rx", "1.5", "2"}, "Rx\t1.73205080756888\n", "", kCompleted},
    };
    ExpectRuns(comma, "ru_RU.UTF-8");
    ExpectRuns(comma, "de_DE.UTF-8");
    // The hint needs a text that turns into a number once a common mark is exchanged: 1,5 becomes
    // 1.5, but 1.5,5 stays malformed and gets no hint. Marks of two to four bytes must match as a
    // whole, so a lone 0xC2, the first byte of "·", is an error. That literal is split before the
    // 5 because \xC25 would be read as one hex escape. In the three-byte row, 20.5·1.44140625 =
    // 29.548828125.
    ExpectRuns({
        {"the C locale's period", {"rx", "1.5", "2"}, "Rx\t1.73205080756888\n", "", kCompleted},
        {"--mark sets a comma", {"--mark", ",", "rx", "1,5", "2"}, "Rx\t1,73205080756888\n", "", kCompleted},
        {"a comma where the period is the mark, and the line that says so",
         {"rx", "40", "1,5"},
         "",
         "parvek-calc: Re: Ошибка1,5\nparvek-calc: the decimal mark here is \".\"; write 1.5 or use --mark ,\n",
         kInputError},
        {"no such line for a text that no common mark makes a number",
         {"--mark", ",", "rx", "1.5,5", "2"},
         "",
         "parvek-calc: Rmax: Ошибка1.5,5\n",
         kInputError},
        {"any other one-byte character", {"--mark", "'", "rx", "1'5", "2"}, "Rx\t1'73205080756888\n", "", kCompleted},
        {"a character of two bytes", {"--mark", "·", "rx", "1·5", "2"}, "Rx\t1·73205080756888\n", "", kCompleted},
        {"a character of three bytes",
         {"--mark", "⏨", "vas-box", "32", "50", "20⏨5"},
         "Vas\t29⏨548828125\n",
         "",
         kCompleted},
        {"a character of four bytes", {"--mark", "😀", "rx", "1😀5", "2"}, "Rx\t1😀73205080756888\n", "", kCompleted},
        {"only the first byte of a longer mark is no mark",
         {"--mark", "·", "rx",
          "1\xC2"
          "5",
          "2"},
         "",
         "parvek-calc: Rmax: Ошибка1\uFFFD5\n",
         kInputError},
        {"a comma is no mark beside another mark",
         {"--json", "--mark", "·", "rx", "1,5", "2"},
         R"({"status": "input_error", "results": {}, "input_error": {"field": "Rmax", "message": "Ошибка1,5"}})"
         "\n",
         "parvek-calc: Rmax: Ошибка1,5\nparvek-calc: the decimal mark here is \"·\"; write 1·5 or use --mark ,\n",
         kInputError},
    });
    ExpectRuns({{"the locale's separator outside ASCII", {"rx", "1٫5", "2"}, "Rx\t1٫73205080756888\n", "", kCompleted}},
               "ar_EG.UTF-8");
}

// Holds the period that ends the problem and the final newline, so the problems in the tables
// below are written without either.
constexpr const char* kTryHelp = ". Try 'parvek-calc --help'.\n";

TEST(ParvekCalc, MarkMustBeOneCharacterWithNoMeaningInANumber) {
    // Refused are marks of no or several characters, bytes that are not complete UTF-8, characters
    // that already belong to a number (digit, sign, exponent letter), and blanks, control or
    // invisible characters, which could be trimmed away or not be seen in a result.
    const std::vector<std::string> marks{"",  "..", ",,", "\xff", "\xd0", "\xc2\xb7\xc2\xb7", "5", "+", "-",
                                         "e", "E",  " ",  "\t",   "\x7f", "\u00a0", "\u0085", "\u202e", "\ufeff"};
    for (const std::string& mark : marks) {
        // Each mark is given both as a separate argument before the command and joined with =
        // after the values. For the empty mark this means "--mark=", which counts as a mark that
        // is wrong, not as one left out.
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--mark", mark, "rx", "1", "2"}, {"rx", "1", "2", "--mark=" + mark}}) {
            SCOPED_TRACE(args[0] + " \"" + mark + "\"");
            const cli_test::ProgramRun run = RunParvekCalc(args);
            EXPECT_EQ(run.status, kUsage);
            EXPECT_EQ(run.out, "");
            // The middle of the message differs with the reason, so only its start and end are
            // compared; the newline count then proves that a mark such as a tab or a bad byte did
            // not split the line.
            EXPECT_TRUE(run.err.starts_with("parvek-calc: --mark: the decimal mark ")) << run.err;
            EXPECT_TRUE(run.err.ends_with(kTryHelp)) << run.err;
            EXPECT_EQ(std::ranges::count(run.err, '\n'), 1) << run.err;
        }
    }
}

// A usage error leaves standard output empty even with --json, since the command line was not
// understood well enough to run anything.
TEST(ParvekCalc, UsageErrorsAreOneLineThatPointsToHelp) {
    struct UsageCase {
        std::vector<std::string> args;
        std::string problem;
    };
    // Some rows turn on how an argument is classed. In "-40 rx 6" the minus starts a number, not
    // an option, so -40 takes the command's place. After "--" even --json is a value, which makes
    // three for rx. Command names are compared with their case, so RX is unknown. Options after
    // the values are still options, hence the complaint about a second --json at the end.
    const UsageCase cases[] = {
        {{}, "no command"},
        {{"--json"}, "no command"},
        {{"--mark", ","}, "no command"},
        {{"--mark=,", "--"}, "no command"},
        {{"vas"}, "unknown command vas"},
        {{"RX", "40", "6"}, "unknown command RX"},
        {{"-40", "rx", "6"}, "unknown command -40"},
        {{"rx", "40"}, "rx takes 2 values, not 1"},
        {{"vas-mass", "100", "50", "10", "40", "5"}, "vas-mass takes 4 values, not 5"},
        {{"q"}, "q takes 5 values, not 0"},
        {{"rx", "40", "6", "--", "--json"}, "rx takes 2 values, not 3"},
        {{"--mark"}, "--mark needs a character"},
        {{"rx", "40", "6", "--mark"}, "--mark needs a character"},
        {{"--verbose", "rx", "40", "6"}, "unknown option --verbose"},
        {{"rx", "40", "6", "--jsn"}, "unknown option --jsn"},
        {{"--json", "rx", "40", "6", "--json"}, "--json is given twice"},
        {{"--mark", ",", "rx", "40", "6", "--mark=."}, "--mark is given twice"},
        {{"batch"}, "batch takes a command and at most one file"},
        {{"batch", "rx", "a.tsv", "b.tsv"}, "batch takes a command and at most one file"},
        {{"batch", "qq"}, "unknown command qq"},
        {{"--sep", ";", "rx", "40", "6"}, "--sep and --charset are for batch only"},
        {{"rx", "40", "6", "--charset=cp1251"}, "--sep and --charset are for batch only"},
        {{"batch", "rx", "--sep"}, "--sep needs a value"},
        {{"--sep", ";", "--sep=,", "batch", "rx"}, "--sep is given twice"},
        {{"--sep", "\"", "batch", "rx"}, "--sep takes tab or one punctuation character such as ; or ,"},
        {{"--sep", ";;", "batch", "rx"}, "--sep takes tab or one punctuation character such as ; or ,"},
        {{"--sep", "a", "batch", "rx"}, "--sep takes tab or one punctuation character such as ; or ,"},
        {{"--charset", "koi8-r", "batch", "rx"}, "--charset takes cp1251, cp1252 or utf-8"},
    };
    for (const UsageCase& c : cases) {
        const cli_test::ProgramRun run = RunParvekCalc(c.args);
        SCOPED_TRACE(c.problem);
        EXPECT_EQ(run.status, kUsage);
        EXPECT_EQ(run.out, "");
        // The whole line is compared, so a change to a problem's wording or to the help hint has
        // to be made here as well.
        EXPECT_EQ(run.err, "parvek-calc: " + c.problem + kTryHelp);
    }
}

// The rows write one calculation in several forms and share one expected text. The negative pair
// fits in too: -1.5·-2 is 3, the same product as 1.5·2. After "--", and for a single dash as in
// -x, the argument is read as a value and so fails as a number, with status 2 and not 64.
TEST(ParvekCalc, OptionsTakeTheirUsualForms) {
    const std::string rx = "Rx\t1,73205080756888\n";
    ExpectRuns({
        {"--mark=C", {"--mark=,", "rx", "1,5", "2"}, rx, "", kCompleted},
        {"options after the command", {"rx", "1,5", "2", "--mark", ","}, rx, "", kCompleted},
        {"options between the values", {"rx", "1,5", "--mark=,", "2"}, rx, "", kCompleted},
        {"-- ends the options: what follows is a value",
         {"--mark", ",", "rx", "--", "--json", "2"},
         "",
         "parvek-calc: Rmax: Ошибка--json\n",
         kInputError},
        {"-- before the command", {"--mark", ",", "--", "rx", "1,5", "2"}, rx, "", kCompleted},
        {"negative values are values, wherever they stand", {"--mark", ",", "rx", "-1,5", "-2"}, rx, "", kCompleted},
        {"a value that looks like a short option is a value",
         {"rx", "-x", "2"},
         "",
         "parvek-calc: Rmax: Ошибка-x\n",
         kInputError},
    });
}

TEST(ParvekCalc, HelpAndVersionGoToStandardOutputWhereverTheyStand) {
    // Help wins over other trouble on the line: an unknown option before it, a refused mark, a
    // missing value or a file that does not exist still give status 0 and no message.
    const std::vector<std::vector<std::string>> helps{{"--help"},
                                                      {"-h"},
                                                      {"rx", "--help"},
                                                      {"rx", "40", "-h"},
                                                      {"--help", "rx"},
                                                      {"--bogus", "-h"},
                                                      {"--mark", "..", "--help"},
                                                      {"batch", "rx", "missing.tsv", "--help"}};
    for (const std::vector<std::string>& args : helps) {
        SCOPED_TRACE(args.back());
        const cli_test::ProgramRun help = RunParvekCalc(args);
        EXPECT_EQ(help.status, kCompleted);
        EXPECT_TRUE(help.out.starts_with("usage: parvek-calc [--mark C] [--json] vas-mass D Fs M Fm\n")) << help.out;
        EXPECT_NE(help.out.find("64 usage error"), std::string::npos) << help.out;
        EXPECT_EQ(help.err, "");
    }
    // After "--" the text -h is the value of Rmax, so help is not shown and the notice about a
    // malformed number appears.
    const cli_test::ProgramRun afterEnd = RunParvekCalc({"rx", "--", "-h", "2"});
    EXPECT_EQ(afterEnd.err, "parvek-calc: Rmax: Ошибка-h\n");

    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"--version"}, {"q", "--version"}}) {
        const cli_test::ProgramRun version = RunParvekCalc(args);
        EXPECT_EQ(version.status, kCompleted);
        // The literals on both sides join PARVEK_VERSION at compile time, so the build must define
        // it as a quoted string.
        EXPECT_EQ(version.out, "parvek-calc " PARVEK_VERSION "\n");
        EXPECT_EQ(version.err, "");
    }
}

// Each value's unit and each result's, as a user reads them in the help.
TEST(ParvekCalc, HelpGivesTheUnits) {
    const std::string help = RunParvekCalc({"--help"}).out;
    // Only the presence of each label with its unit is checked, not its place or the command it
    // belongs to.
    for (const char* unit :
         {"D (mm)", "Fs (Hz)", "M (g)", "Fm (Hz)", "Fc (Hz)", "Vb (l)", "Rmax (Ω)", "Re (Ω)", "F1 (Hz)", "F2 (Hz)",
          "Sd (m²)", "Mms (g)", "Mmd (g)", "Vas (l)", "Mair (g)", "Rx (Ω)", "Qts (no unit)"})
        EXPECT_NE(help.find(unit), std::string::npos) << unit;
}

TEST(ParvekCalc, ResultsThatCannotBeWrittenAreNoCompletedRun) {
    // Standard output on a full disk, standard input from a shell command; a run that never ends
    // is stopped after 60 s and counts as 124.
    const auto status = [](const std::string& input, const std::string& args) {
        // The shell returns the status of a pipeline's last command, here timeout, which passes on
        // the program's own. Writing to /dev/full fails with "no space left". The emulator prefix
        // is joined straight to the program's path, so unless empty it has to end in a blank.
        const std::string line = input + " | timeout 60 " + test_support::EmulatorPrefix() + PARVEK_CALC " " + args +
                                 " >/dev/full 2>/dev/null";
        // std::system gives a wait status, not the exit status: an exit with 74 arrives as 74·256
        // = 18944 and has to be unpacked. If the shell did not exit normally the lambda returns
        // -1, which matches no expected status.
        const int wait = std::system(line.c_str());
        return WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    };
    EXPECT_EQ(status("true", "rx 40 6"), 74);
    EXPECT_EQ(status("true", "--json rx 40 6"), 74);
    EXPECT_EQ(status("true", "--version"), 74);
    // The doubled backslashes leave \t and \n for the shell's printf to turn into tabs and
    // newlines, which makes a table of one header and one row.
    EXPECT_EQ(status("printf 'Rmax\\tRe\\n40\\t6\\n'", "batch rx"), 74);
    // A batch fed without end stops at its first failed write instead of reading on forever.
    EXPECT_EQ(status("(printf 'Rmax\\tRe\\n'; yes '40\t6')", "batch rx"), 74);
}

}  // namespace

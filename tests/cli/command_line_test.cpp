// parvek-calc with one set of values: its results, its outcomes and exit statuses, --json, the mark
// and the usage errors, each through the built program.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "parvek_calc_run.h"

namespace {

using cli_test::RunParvekCalc;

constexpr int kCompleted = 0, kInputError = 2, kFault = 3, kEmptyValue = 4, kUsage = 64;

struct RunCase {
    const char* behaviour;
    std::vector<std::string> args;
    std::string out;
    std::string err;
    int status;
};

void ExpectRuns(const std::vector<RunCase>& cases, const std::string& locale = "C.UTF-8") {
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        const cli_test::ProgramRun run = RunParvekCalc(c.args, {}, locale);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.status, c.status);
    }
}

TEST(ParvekCalc, CalculationsEndAsTheWindowsDo) {
    ExpectRuns({
        {"vas-mass: the worked example, every result in the order written",
         {"--mark", ",", "vas-mass", "100", "50", "10", "40"},
         "Sd\t0,00785375\nMms\t17,7777777777778\nMmd\t17,3775719082978\nVas\t5,10715768971278\nMair\t0,400205869479965\n",
         "", kCompleted},
        {"vas-box: the worked example", {"--mark", ",", "vas-box", "32", "50", "20"}, "Vas\t28,828125\n", "", kCompleted},
        {"rx: the worked example", {"--mark", ",", "rx", "40", "6"}, "Rx\t15,4919333848297\n", "", kCompleted},
        {"q: the worked example", {"--mark", ",", "q", "40", "6", "32", "25", "41"},
         "Qms\t5,16397779494322\nQes\t0,911290199107627\nQts\t0,774596669241483\n", "", kCompleted},
        {"a value with a minus sign is a value, not an option", {"--mark", ",", "vas-box", "-32", "50", "20"},
         "Vas\t28,828125\n", "", kCompleted},
        {"blanks and control characters around a value are trimmed", {"--mark", ",", "rx", "\t40\n", " 6 "},
         "Rx\t15,4919333848297\n", "", kCompleted},

        {"fault after a result: the result before it is printed", {"--mark", ",", "vas-mass", "200", "50", "10", "50"},
         "Sd\t0,031415\n", "Floating point division by zero.\n", kFault},
        {"fault at the third result of q", {"--mark", ",", "q", "6", "6", "32", "25", "41"}, "Qms\t2\n",
         "Floating point division by zero.\n", kFault},
        {"invalid operation before any result", {"rx", "-40", "6"}, "", "Invalid floating point operation.\n", kFault},
        {"overflow at the store of the result", {"vas-box", "1e-300", "1e300", "1"}, "", "Floating point overflow.\n",
         kFault},

        {"input error: the notice keeps the untrimmed text; later values are not looked at",
         {"vas-mass", "100", " 1x ", "zz", "40"}, "", "Fs: Ошибка 1x \n", kInputError},
        {"input error: a number beyond the double range", {"rx", "1e400", "6"}, "", "Rmax: Ошибка1e400\n", kInputError},
        {"input error: blanks only are not empty", {"rx", "40", "  "}, "", "Re: Ошибка  \n", kInputError},
        {"input error: the mark of another locale", {"--mark", ",", "vas-box", "32", "50", "20.5"}, "",
         "Vb: Ошибка20.5\n", kInputError},

        {"empty value: nothing is calculated, not even the malformed value before it",
         {"vas-mass", "1x", "50", "10", ""}, "", "no value for Fm\n", kEmptyValue},
        {"empty value: the first empty one is named", {"q", "40", "", "32", "", "41"}, "", "no value for Re\n",
         kEmptyValue},
    });
}

TEST(ParvekCalc, JsonHoldsTheResultsAndWhatEndedTheRun) {
    ExpectRuns({
        {"completed: each result's text and number, in the order written",
         {"--json", "--mark", ",", "vas-mass", "100", "50", "10", "40"},
         R"({"status": "completed", "results": {"Sd": {"text": "0,00785375", "value": 0.00785375}, )"
         R"("Mms": {"text": "17,7777777777778", "value": 17.7777777777778}, )"
         R"("Mmd": {"text": "17,3775719082978", "value": 17.3775719082978}, )"
         R"("Vas": {"text": "5,10715768971278", "value": 5.10715768971278}, )"
         R"("Mair": {"text": "0,400205869479965", "value": 0.400205869479965}}})"
         "\n",
         "", kCompleted},
        {"options in either order", {"--mark", ",", "--json", "rx", "40", "6"},
         R"({"status": "completed", "results": {"Rx": {"text": "15,4919333848297", "value": 15.4919333848297}}})" "\n",
         "", kCompleted},
        {"a number in scientific notation, with a mark of two bytes", {"--json", "--mark", "·", "rx", "1·5e-10", "1e-10"},
         R"({"status": "completed", "results": {"Rx": {"text": "1·22474487139159E-10", "value": 1.22474487139159E-10}}})"
         "\n",
         "", kCompleted},
        {"a large number without fraction", {"--json", "rx", "1e40", "1"},
         R"({"status": "completed", "results": {"Rx": {"text": "1E20", "value": 1E20}}})" "\n", "", kCompleted},
        {"fault after a result: the result before it", {"--json", "vas-mass", "200", "50", "10", "50"},
         R"({"status": "fault", "results": {"Sd": {"text": "0.031415", "value": 0.031415}}, )"
         R"("fault": {"class": "EZeroDivide", "message": "Floating point division by zero."}})" "\n",
         "Floating point division by zero.\n", kFault},
        {"fault of each class", {"--json", "q", "-40", "6", "32", "25", "41"},
         R"({"status": "fault", "results": {}, "fault": {"class": "EInvalidOp", "message": "Invalid floating point operation."}})"
         "\n",
         "Invalid floating point operation.\n", kFault},
        {"overflow", {"--json", "vas-box", "1e-300", "1e300", "1"},
         R"({"status": "fault", "results": {}, "fault": {"class": "EOverflow", "message": "Floating point overflow."}})"
         "\n",
         "Floating point overflow.\n", kFault},
        {"input error with quotes, backslashes, control characters and invalid UTF-8 in the text",
         {"--json", "rx", "40", "a\"\\b\x01\xff\n"},
         R"({"status": "input_error", "results": {}, "input_error": {"field": "Re", "message": "Ошибкаa\"\\b\u0001\ufffd\n"}})"
         "\n",
         "Re: Ошибкаa\"\\b\x01\xff\n\n", kInputError},
        {"empty value", {"--json", "vas-box", "32", "", "20"},
         R"({"status": "empty_value", "results": {}, "empty_value": {"field": "Fc"}})" "\n",
         "no value for Fc\n", kEmptyValue},
    });
}

TEST(ParvekCalc, JsonNumbersAreWrittenWithAPeriodInAnyLocale) {
    const std::vector<RunCase> comma{
        {"the locale's comma in the text, a period in the number", {"--json", "vas-box", "32", "50", "20"},
         R"({"status": "completed", "results": {"Vas": {"text": "28,828125", "value": 28.828125}}})" "\n", "",
         kCompleted},
    };
    ExpectRuns(comma, "de_DE.UTF-8");
    ExpectRuns(comma, "ru_RU.UTF-8");
    ExpectRuns({{"an Arabic mark", {"--json", "rx", "1٫5", "2"},
                 R"({"status": "completed", "results": {"Rx": {"text": "1٫73205080756888", "value": 1.73205080756888}}})"
                 "\n",
                 "", kCompleted}},
               "ar_EG.UTF-8");
}

TEST(ParvekCalc, MarkComesFromTheLocaleUnlessGiven) {
    const std::vector<RunCase> comma{
        {"the locale's comma reads and writes", {"rx", "1,5", "2"}, "Rx\t1,73205080756888\n", "", kCompleted},
        {"a period is not the mark", {"rx", "1.5", "2"}, "", "Rmax: Ошибка1.5\n", kInputError},
        {"--mark overrides the locale", {"--mark", ".", "rx", "1.5", "2"}, "Rx\t1.73205080756888\n", "", kCompleted},
    };
    ExpectRuns(comma, "ru_RU.UTF-8");
    ExpectRuns(comma, "de_DE.UTF-8");
    ExpectRuns({
        {"the C locale's period", {"rx", "1.5", "2"}, "Rx\t1.73205080756888\n", "", kCompleted},
        {"--mark sets a comma", {"--mark", ",", "rx", "1,5", "2"}, "Rx\t1,73205080756888\n", "", kCompleted},
        {"any other one-byte character", {"--mark", "'", "rx", "1'5", "2"}, "Rx\t1'73205080756888\n", "", kCompleted},
        {"a character of two bytes", {"--mark", "·", "rx", "1·5", "2"}, "Rx\t1·73205080756888\n", "", kCompleted},
        {"a character of three bytes", {"--mark", "⏨", "vas-box", "32", "50", "20⏨5"}, "Vas\t29⏨548828125\n", "",
         kCompleted},
        {"a character of four bytes", {"--mark", "😀", "rx", "1😀5", "2"}, "Rx\t1😀73205080756888\n", "", kCompleted},
        {"only the first byte of a longer mark is no mark", {"--mark", "·", "rx", "1\xC2" "5", "2"}, "",
         "Rmax: Ошибка1\xC2" "5\n", kInputError},
        {"a comma is no mark beside another mark", {"--json", "--mark", "·", "rx", "1,5", "2"},
         R"({"status": "input_error", "results": {}, "input_error": {"field": "Rmax", "message": "Ошибка1,5"}})" "\n", "Rmax: Ошибка1,5\n", kInputError},
    });
    ExpectRuns({{"the locale's separator outside ASCII", {"rx", "1٫5", "2"}, "Rx\t1٫73205080756888\n", "", kCompleted}},
               "ar_EG.UTF-8");
}

TEST(ParvekCalc, MarkMustBeOneCharacterWithNoMeaningInANumber) {
    const std::vector<std::string> marks{"", "..", ",,", "\xff", "\xd0", "\xc2\xb7\xc2\xb7", "5", "+", "-", "e", "E", " ", "\t"};
    for (const std::string& mark : marks) {
        SCOPED_TRACE("mark \"" + mark + "\"");
        const cli_test::ProgramRun run = RunParvekCalc({"--mark", mark, "rx", "1", "2"});
        EXPECT_EQ(run.status, kUsage);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("parvek-calc: --mark ")) << run.err;
    }
}

TEST(ParvekCalc, UsageErrorsNameTheProblemAndShowTheUsage) {
    struct UsageCase {
        std::vector<std::string> args;
        std::string problem;
    };
    const UsageCase cases[] = {
        {{}, "no command"},
        {{"--json"}, "no command"},
        {{"vas"}, "unknown command vas"},
        {{"RX", "40", "6"}, "unknown command RX"},
        {{"rx", "40"}, "rx takes 2 values, not 1"},
        {{"vas-mass", "100", "50", "10", "40", "5"}, "vas-mass takes 4 values, not 5"},
        {{"q"}, "q takes 5 values, not 0"},
        {{"--mark"}, "--mark needs a character"},
        {{"--verbose", "rx", "40", "6"}, "unknown or repeated option --verbose"},
        {{"--json", "--json", "rx", "40", "6"}, "unknown or repeated option --json"},
        {{"--mark", ",", "--mark", ".", "rx", "40", "6"}, "unknown or repeated option --mark"},
        {{"--help", "rx"}, "unknown or repeated option --help"},
        {{"batch"}, "batch takes one command: vas-mass, vas-box, rx or q"},
        {{"batch", "rx", "q"}, "batch takes one command: vas-mass, vas-box, rx or q"},
        {{"batch", "qq"}, "unknown command qq"},
        {{"--json", "batch", "rx"}, "batch writes a table, not JSON"},
    };
    for (const UsageCase& c : cases) {
        const cli_test::ProgramRun run = RunParvekCalc(c.args);
        SCOPED_TRACE(c.problem);
        EXPECT_EQ(run.status, kUsage);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("parvek-calc: " + c.problem + "\nusage: parvek-calc [--mark C] [--json] vas-mass D Fs M Fm\n"))
            << run.err;
        EXPECT_TRUE(run.err.ends_with("       parvek-calc --help | --version\n")) << run.err;
    }
}

TEST(ParvekCalc, ResultsThatCannotBeWrittenAreNoCompletedRun) {
    // Standard output on a full disk, standard input from a shell command; a run that never ends
    // is stopped after 60 s and counts as 124.
    const auto status = [](const std::string& input, const std::string& args) {
        const std::string line = input + " | timeout 60 " + test_support::EmulatorPrefix() + PARVEK_CALC " " + args +
                                 " >/dev/full 2>/dev/null";
        const int wait = std::system(line.c_str());
        return WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    };
    EXPECT_EQ(status("true", "rx 40 6"), 74);
    EXPECT_EQ(status("true", "--json rx 40 6"), 74);
    EXPECT_EQ(status("true", "--version"), 74);
    EXPECT_EQ(status("printf 'Rmax\\tRe\\n40\\t6\\n'", "batch rx"), 74);
    // A batch fed without end stops at its first failed write instead of reading on forever.
    EXPECT_EQ(status("(printf 'Rmax\\tRe\\n'; yes '40\t6')", "batch rx"), 74);
}

TEST(ParvekCalc, HelpAndVersionGoToStandardOutput) {
    const cli_test::ProgramRun help = RunParvekCalc({"--help"});
    EXPECT_EQ(help.status, kCompleted);
    EXPECT_TRUE(help.out.starts_with("usage: parvek-calc [--mark C] [--json] vas-mass D Fs M Fm\n")) << help.out;
    EXPECT_NE(help.out.find("64 usage error"), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");

    const cli_test::ProgramRun version = RunParvekCalc({"--version"});
    EXPECT_EQ(version.status, kCompleted);
    EXPECT_EQ(version.out, "parvek-calc " PARVEK_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

}  // namespace

// parvek-calc batch through the built program: a table in, the same table with results out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "parvek_calc_run.h"

namespace {

using cli_test::RunParvekCalc;

struct BatchCase {
    const char* behaviour;
    std::string command;
    std::string table;
    std::string results;
    int status;
};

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
        {"columns in any order, read by name", "rx",
         "Re\tRmax\n6\t40\n",
         "Re\tRmax\tRx\terror\n6\t40\t15,4919333848297\t\n", 0},
        {"good, bad and faulting rows; rows after an error still run; exit 2", "vas-mass",
         "D\tFs\tM\tFm\n"
         "100\t 1x \t10\t40\n"
         "200\t50\t10\t50\n"
         "100\t50\t10\t40\n"
         "100\t50\t10\t\n",
         "D\tFs\tM\tFm\tSd\tMms\tMmd\tVas\tMair\terror\n"
         "100\t 1x \t10\t40\t\t\t\t\t\tОшибка 1x \n"
         "200\t50\t10\t50\t0,031415\t\t\t\t\tFloating point division by zero.\n"
         "100\t50\t10\t40\t0,00785375\t17,7777777777778\t17,3775719082978\t5,10715768971278\t0,400205869479965\t\n"
         "100\t50\t10\t\t\t\t\t\t\tno value for Fm\n",
         2},
        {"a fault in the middle fills the results before it only", "q",
         "Rmax\tRe\tFs\tF1\tF2\n6\t6\t32\t25\t41\n",
         "Rmax\tRe\tFs\tF1\tF2\tQms\tQes\tQts\terror\n6\t6\t32\t25\t41\t2\t\t\tFloating point division by zero.\n", 2},
        {"blank lines are kept as they are and are no rows", "rx",
         "Rmax\tRe\n\n40\t6\n\n",
         "Rmax\tRe\tRx\terror\n\n40\t6\t15,4919333848297\t\n\n", 0},
        {"CR LF line ends stay CR LF; the CR is no part of the last cell", "rx",
         "Rmax\tRe\r\n40\t6\r\n\r\n40\t6x\r\n",
         "Rmax\tRe\tRx\terror\r\n40\t6\t15,4919333848297\t\r\n\r\n40\t6x\t\tОшибка6x\r\n", 2},
        {"a last line without a line end gets one", "rx", "Rmax\tRe\n40\t6",
         "Rmax\tRe\tRx\terror\n40\t6\t15,4919333848297\t\n", 0},
        {"a short row is filled up; its missing value is empty", "rx",
         "name\tRmax\tRe\nshort\t40\n",
         "name\tRmax\tRe\tRx\terror\nshort\t40\t\t\tno value for Re\n", 2},
        {"a long row is kept whole and not calculated", "rx",
         "Rmax\tRe\n40\t6\t7\n40\t6\n",
         "Rmax\tRe\tRx\terror\n40\t6\t7\t\tthe row has 3 columns, the first line 2\n40\t6\t15,4919333848297\t\n", 2},
        {"a CR inside a cell stays in the row but not in the error", "rx",
         "Rmax\tRe\n4\r0\t6\n",
         "Rmax\tRe\tRx\terror\n4\r0\t6\t\tОшибка4 0\n", 2},
        {"only a first line: only the first line comes out", "rx", "Rmax\tRe\n", "Rmax\tRe\tRx\terror\n", 0},
        {"result columns after columns of the same names", "rx", "Rx\terror\tRmax\tRe\nold\tnone\t40\t6\n",
         "Rx\terror\tRmax\tRe\tRx\terror\nold\tnone\t40\t6\t15,4919333848297\t\n", 0},
    };
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        const cli_test::ProgramRun run = RunParvekCalc({"--mark", ",", "batch", c.command}, c.table);
        EXPECT_EQ(run.out, c.results);
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, c.status);
    }
}

TEST(ParvekCalcBatch, MarkComesFromTheLocaleOrTheOptionAsForOneRun) {
    const cli_test::ProgramRun comma = RunParvekCalc({"batch", "rx"}, "Rmax\tRe\n1,5\t2\n", "ru_RU.UTF-8");
    EXPECT_EQ(comma.out, "Rmax\tRe\tRx\terror\n1,5\t2\t1,73205080756888\t\n");
    EXPECT_EQ(comma.status, 0);
    const cli_test::ProgramRun arabic = RunParvekCalc({"batch", "rx"}, "Rmax\tRe\n1٫5\t2\n", "ar_EG.UTF-8");
    EXPECT_EQ(arabic.out, "Rmax\tRe\tRx\terror\n1٫5\t2\t1٫73205080756888\t\n");
    EXPECT_EQ(arabic.status, 0);
    const cli_test::ProgramRun given = RunParvekCalc({"--mark", "·", "batch", "rx"}, "Rmax\tRe\n1·5\t2\n1,5\t2\n");
    EXPECT_EQ(given.out, "Rmax\tRe\tRx\terror\n1·5\t2\t1·73205080756888\t\n1,5\t2\t\tОшибка1,5\n");
    EXPECT_EQ(given.status, 2);
}

TEST(ParvekCalcBatch, FirstLineWithoutTheNeededColumnsIsAUsageError) {
    struct HeaderCase {
        std::string table;
        std::string problem;
    };
    const HeaderCase cases[] = {
        {"", "the table has no first line naming its columns"},
        {"\n40\t6\n", "the table's first line has no column Rmax"},
        {"Rmax\tRE\n40\t6\n", "the table's first line has no column Re"},
        {"Rmax \tRe\n40\t6\n", "the table's first line has no column Rmax"},
        {"Rmax\tRe\tRmax\n40\t6\t41\n", "the table's first line has more than one column Rmax"},
    };
    for (const HeaderCase& c : cases) {
        SCOPED_TRACE(c.problem);
        const cli_test::ProgramRun run = RunParvekCalc({"batch", "rx"}, c.table);
        EXPECT_EQ(run.status, 64);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("parvek-calc: " + c.problem + "\nusage: ")) << run.err;
    }
}

// 369/256 × i in decimal with a comma: Vas for Fs = 32, Fc = 50, Vb = i, where every step is exact.
std::string ExactVas(int i) {
    const long scaled = 369L * i;
    std::string fraction = std::to_string(scaled % 256 * 390625 + 100000000).substr(1);
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    return std::to_string(scaled / 256) + (fraction.empty() ? "" : "," + fraction);
}

TEST(ParvekCalcBatch, ManyRowsComeOutWholeAndInOrder) {
    // Many times the output buffer, so that it is written in many pieces.
    std::string table = "Fs\tFc\tVb\n", expected = "Fs\tFc\tVb\tVas\terror\n";
    for (int i = 0; i < 20000; ++i) {
        const std::string row = "32\t50\t" + std::to_string(i);
        table += row + "\n";
        expected += row + "\t" + ExactVas(i) + "\t\n";
    }
    const cli_test::ProgramRun run = RunParvekCalc({"--mark", ",", "batch", "vas-box"}, table);
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.out == expected) << "first difference at byte "
                                     << std::ranges::mismatch(run.out, expected).in1 - run.out.begin();
}

}  // namespace

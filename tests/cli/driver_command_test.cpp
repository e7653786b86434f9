// parvek-calc ts through the built program: the datasheet's lines in their order, the figures shared
// with the window's calculations, the options that cannot go together, every error naming its value
// or file, and batch ts over a table whose columns may be absent.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "measurement_files.h"
#include "parvek_calc_run.h"

namespace {

using cli_test::kAddedMass;
using cli_test::kFreeAir;
using cli_test::kInBox;
using cli_test::RunParvekCalc;
using cli_test::ScratchFolder;
using cli_test::ValueOf;

constexpr int kCompleted = 0, kInputError = 2, kUsage = 64, kNoInput = 66;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

std::vector<std::string> Split(const std::string& line) {
    std::vector<std::string> cells;
    for (std::size_t at = 0;;) {
        const std::size_t end = line.find(';', at);
        cells.push_back(line.substr(at, end - at));
        if (end == std::string::npos) return cells;
        at = end + 1;
    }
}

std::string Keys(const std::string& out) {
    std::string keys;
    for (const std::string& line : Lines(out)) {
        if (!keys.empty()) keys += ' ';
        keys += line.substr(0, line.find('\t'));
    }
    return keys;
}

TEST(ParvekCalcTs, PrintsTheDatasheetInItsOrderWithTheMassOfTheAddedMassPage) {
    const cli_test::ProgramRun run =
        RunParvekCalc({"--mark", ",", "ts", kFreeAir, "--re", "6,2", "--d", "115", "--mass", "8", "--loaded", kAddedMass});
    ASSERT_EQ(run.status, kCompleted) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(Keys(run.out), "Fs Rmax Re Qms Qes Qts EBP Le1k Le10k Sd Mms Cms Rms Bl Vas eta0 SPL_1W SPL_2.83V "
                             "fit_Fs fit_Qms fit_Qes fit_Qts fit_Leb fit_Ke fit_Rss fit_residual");
    // The Q factors and Mms are the window's own on the texts the files give.
    const std::string q = RunParvekCalc({"--mark", ",", "q", "68,173", "6,2", "42,00", "29,28", "60,25"}).out;
    EXPECT_EQ(ValueOf(run.out, "Qms"), ValueOf(q, "Qms"));
    EXPECT_EQ(ValueOf(run.out, "Qes"), ValueOf(q, "Qes"));
    const std::string mass = RunParvekCalc({"--mark", ",", "vas-mass", "115", "42,00", "8", "35,49"}).out;
    EXPECT_EQ(ValueOf(run.out, "Mms"), ValueOf(mass, "Mms"));
    EXPECT_EQ(ValueOf(run.out, "Sd"), ValueOf(mass, "Sd"));
    // The model driver: Fs 42 Hz, Qms 4.5, Qes 0.45, no inductance, so the fit finds it and no coil.
    EXPECT_EQ(ValueOf(run.out, "fit_Fs"), "42,00");
    EXPECT_EQ(ValueOf(run.out, "fit_Qes"), "0,4500");
    EXPECT_EQ(ValueOf(run.out, "fit_residual"), "0,00");

    const cli_test::ProgramRun json =
        RunParvekCalc({"--json", "ts", kFreeAir, "--re", "6.2", "--vb", "5.5", "--boxed", kInBox, "--sd", "0.0104"});
    ASSERT_EQ(json.status, kCompleted) << json.err;
    EXPECT_TRUE(json.out.starts_with(R"({"status": "completed", "results": {"Fs": {"text": "42", "value": 42}, )"))
        << json.out;
    EXPECT_NE(json.out.find(R"("Vas": {"text": ")"), std::string::npos);
}

TEST(ParvekCalcTs, OptionsThatCannotGoTogetherAreUsageErrors) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"ts", kFreeAir, "--d", "115", "--sd", "0.01"}, "give the cone by --d or by --sd, not both"},
        {{"ts", kFreeAir, "--mass", "8"}, "--mass and --loaded go together"},
        {{"ts", kFreeAir, "--loaded", kAddedMass}, "--mass and --loaded go together"},
        {{"ts", kFreeAir, "--vb", "10"}, "--vb and --boxed go together"},
        {{"ts", kFreeAir, "--mass", "8", "--loaded", kAddedMass, "--mms", "20"}, "give one way to the moving mass"},
        {{"ts", kFreeAir, "--vb", "10", "--boxed", kInBox, "--mass", "8", "--loaded", kAddedMass},
         "give one way to the moving mass"},
        {{"ts", kFreeAir, kAddedMass}, "ts takes one free-air file"},
        {{"ts"}, "ts takes one free-air file"},
        {{"curve", kFreeAir, "--d", "115"}, "--d, --sd, --mass, --loaded, --vb, --boxed and --mms are for ts only"},
        {{"ts", kFreeAir, "--mms", "20", "--mms", "21"}, "--mms is given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        const cli_test::ProgramRun run = RunParvekCalc(c.args);
        EXPECT_EQ(run.status, kUsage);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("parvek-calc: " + c.message)) << run.err;
    }
}

TEST(ParvekCalcTs, ErrorsNameTheValueOrTheFileAtFault) {
    const ScratchFolder folder;
    const std::string missing = (folder.Path() / "none.zma").string();
    const struct {
        const char* behaviour;
        std::vector<std::string> args;
        int status;
        std::string err;  // what standard error holds
    } cases[] = {
        {"no free-air file", {"ts", missing}, kNoInput, "parvek-calc: " + missing + ": No such file or directory\n"},
        {"no loaded file", {"ts", kFreeAir, "--mass", "8", "--loaded", missing}, kNoInput,
         "parvek-calc: " + missing + ": No such file or directory\n"},
        {"a loaded file that is the free-air one",
         {"ts", kFreeAir, "--mass", "8", "--loaded", kFreeAir},
         kInputError,
         "parvek-calc: Loaded: резонанс с грузом Fm = 42.00 Гц в файле " + kFreeAir + " не ниже Fs = 42.00 Гц"},
        {"a boxed file below the free-air resonance",
         {"ts", kFreeAir, "--vb", "10", "--boxed", kAddedMass},
         kInputError,
         "parvek-calc: Boxed: резонанс в ящике Fc = 35.49 Гц в файле " + kAddedMass + " не выше Fs = 42.00 Гц"},
        {"a diameter in the other mark",
         {"--mark", ",", "ts", kFreeAir, "--d", "11.5"},
         kInputError,
         "parvek-calc: D: Ошибка11.5\nparvek-calc: the decimal mark here is \",\"; write 11,5 or use --mark .\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        const cli_test::ProgramRun run = RunParvekCalc(c.args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with(c.err)) << run.err;
    }
}

TEST(ParvekCalcTs, WritesThePlot) {
    const ScratchFolder folder;
    const std::string plot = (folder.Path() / "ts.svg").string();
    const cli_test::ProgramRun run = RunParvekCalc({"ts", kFreeAir, "--re", "6.2", "--svg", plot});
    ASSERT_EQ(run.status, kCompleted) << run.err;
    std::ifstream file(plot);
    const std::string svg((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_NE(svg.find("<svg"), std::string::npos) << svg.substr(0, 80);
    EXPECT_NE(svg.find("ts-plot"), std::string::npos);
}

// Every column but File may be absent and every cell empty: each row is the single command's run on
// what it gives, its files found from the table's folder.
TEST(ParvekCalcTs, BatchTakesWhatColumnsTheTableHas) {
    const ScratchFolder folder;
    for (const std::string& file : {kFreeAir, kAddedMass, kInBox})
        std::filesystem::copy_file(file, folder.Path() / std::filesystem::path(file).filename());
    const std::string table = folder.Write("drivers.csv",
                                           "File;Re;D;Mass;Loaded;Mms\n"
                                           "free_air.zma;6,2;115;8;added_mass.zma;\n"
                                           "free_air.zma;6,2;115;8;added_mass.zma;20\n"
                                           "free_air.zma;;;;;\n"
                                           "free_air.zma;6,2;115;8;free_air.zma;\n");
    const cli_test::ProgramRun run = RunParvekCalc({"--mark", ",", "batch", "ts", table});
    EXPECT_EQ(run.status, kInputError);
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 5u) << run.out;
    EXPECT_EQ(lines[0], "File;Re;D;Mass;Loaded;Mms;Fs;Rmax;Re;Qms;Qes;Qts;EBP;Le1k;Le10k;Sd;Mms;Cms;Rms;Bl;Vas;eta0;"
                        "SPL_1W;SPL_2.83V;fit_Fs;fit_Qms;fit_Qes;fit_Qts;fit_Re;fit_Leb;fit_Ke;fit_Rss;fit_residual;error");
    // Row 1 holds the single command's texts in their columns, empty where it wrote none.
    const std::string single =
        RunParvekCalc({"--mark", ",", "ts", kFreeAir, "--re", "6,2", "--d", "115", "--mass", "8", "--loaded", kAddedMass})
            .out;
    const std::vector<std::string> names = Split(lines[0]), row = Split(lines[1]);
    ASSERT_EQ(row.size(), names.size());
    for (std::size_t column = 6; column + 1 < names.size(); ++column)
        EXPECT_EQ(row[column], ValueOf(single, names[column])) << names[column];
    EXPECT_EQ(row.back(), "");
    // Row 2: the known mass wins over the added one, as on the page.
    EXPECT_EQ(Split(lines[2])[16], "20");
    // Row 3: no Re, so the fit's; no cone, no mass.
    EXPECT_TRUE(lines[3].starts_with("free_air.zma;;;;;;42;68,173;;;;;")) << lines[3];
    // Row 4: the error names the file.
    EXPECT_NE(lines[4].find("Loaded: резонанс с грузом Fm = 42,00 Гц в файле"), std::string::npos) << lines[4];
}

// A way to the mass counts once it is given whole, as on the page: a box begun without its file leaves
// a whole added mass its place; with no way whole, the first begun is taken and gives no mass.
TEST(ParvekCalcTs, BatchTakesTheFirstWayToTheMassGivenWhole) {
    const ScratchFolder folder;
    for (const std::string& file : {kFreeAir, kAddedMass})
        std::filesystem::copy_file(file, folder.Path() / std::filesystem::path(file).filename());
    const std::string table = folder.Write("drivers.csv",
                                           "File;Re;D;Mass;Loaded;Vb\n"
                                           "free_air.zma;6,2;115;8;added_mass.zma;5,5\n"
                                           "free_air.zma;6,2;115;8;;5,5\n");
    const cli_test::ProgramRun run = RunParvekCalc({"--mark", ",", "batch", "ts", table});
    ASSERT_EQ(run.status, kCompleted) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 3u) << run.out;
    const std::vector<std::string> names = Split(lines[0]);
    const std::size_t mms = static_cast<std::size_t>(std::find(names.begin() + 6, names.end(), "Mms") - names.begin());
    const std::string single =
        RunParvekCalc({"--mark", ",", "ts", kFreeAir, "--re", "6,2", "--d", "115", "--mass", "8", "--loaded", kAddedMass})
            .out;
    EXPECT_EQ(Split(lines[1]).at(mms), ValueOf(single, "Mms"));
    EXPECT_EQ(Split(lines[2]).at(mms), "");
}

}  // namespace

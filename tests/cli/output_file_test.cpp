// Where parvek-calc writes a plot, through the built program run as an unprivileged user in a folder
// of its own: the plot is written whole or not at all, and a target it may not replace (a file it may
// not write, a folder, a device) is left exactly as it was.
#include <gtest/gtest.h>

#include <grp.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "parvek_calc_run.h"

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;
constexpr int kCompleted = 0, kOutputError = 74;
constexpr int kCannotRunUnprivileged = 125;  // the child's status when it cannot run as kNobody
const std::string kResults = "Fs\t42.00\nRmax\t68.173\n";

std::string Contents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// What a folder holds: each entry's kind and permission bits with its bytes, a link's target or a
// device's number, so that any change to any of them shows.
using Snapshot = std::map<std::string, std::string>;

// A file's bytes, a plot by its size and hash so that a failure stays readable.
std::string Shown(const std::string& bytes) {
    if (bytes.size() < 100) return bytes;
    return std::to_string(bytes.size()) + " bytes #" + std::to_string(std::hash<std::string>{}(bytes));
}

std::string Described(mode_t mode, const std::string& what) {
    std::ostringstream shown;
    shown << std::oct << mode << ' ' << what;
    return shown.str();
}

Snapshot SnapshotOf(const fs::path& folder) {
    Snapshot entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        struct stat status {};
        EXPECT_EQ(lstat(entry.path().c_str(), &status), 0);
        std::string what;
        if (S_ISREG(status.st_mode)) what = Shown(Contents(entry.path()));
        else if (S_ISLNK(status.st_mode)) what = "-> " + fs::read_symlink(entry.path()).string();
        else if (S_ISCHR(status.st_mode)) what = "device " + std::to_string(status.st_rdev);
        entries[entry.path().lexically_relative(folder).string()] = Described(status.st_mode, what);
    }
    return entries;
}

// A folder for a run: the measurement file beside `out`, the folder the plots go to, which belongs
// to the user the program runs as.
class PlotFolder {
public:
    PlotFolder() {
        std::string pattern = (fs::temp_directory_path() / "parvek-plot-XXXXXX").string();
        EXPECT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::permissions(root_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec);
        fs::copy_file(fs::path(CURVE_FILES_DIR) / "free_air.zma", Measurement());
        fs::create_directory(Out());
    }
    ~PlotFolder() { fs::remove_all(root_); }
    PlotFolder(const PlotFolder&) = delete;
    PlotFolder& operator=(const PlotFolder&) = delete;

    fs::path Measurement() const { return root_ / "free_air.zma"; }
    fs::path Out() const { return root_ / "out"; }

    // Gives everything in `out` to the user the program runs as, as a user's own folder is.
    void GiveAway() const {
        if (geteuid() != 0) return;
        EXPECT_EQ(lchown(Out().c_str(), kNobody, kNobody), 0);
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Out()))
            EXPECT_EQ(lchown(entry.path().c_str(), kNobody, kNobody), 0);
    }

private:
    fs::path root_;
};

void WriteFile(const fs::path& path, const std::string& bytes, fs::perms mode) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    fs::permissions(path, mode);
}

// A run of the built program in a child that, when the test runs as root (as CI does), is the user
// nobody; with the umask and the file-size limit given and SIGXFSZ at its default, so that a
// program that does not guard against the limit is killed by it.
struct ChildSetting {
    mode_t umask = 022;
    rlim_t fileSizeLimit = RLIM_INFINITY;
};

cli_test::ProgramRun RunUnprivileged(const std::vector<std::string>& args, ChildSetting setting = {}) {
    std::vector<std::string> words;
    std::istringstream emulator(test_support::EmulatorPrefix());
    for (std::string word; emulator >> word;) words.push_back(word);
    words.push_back(PARVEK_CALC);
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    FILE* out = tmpfile();
    FILE* err = tmpfile();
    const pid_t child = fork();
    if (child == 0) {
        umask(setting.umask);
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0))
            _exit(kCannotRunUnprivileged);
        // The program itself, also where an emulator runs it and must read it: a clone in a folder
        // only root may enter cannot be run as nobody.
        if (access(argv[0], X_OK) != 0 || access(PARVEK_CALC, R_OK | X_OK) != 0) _exit(kCannotRunUnprivileged);
        const rlimit limit{setting.fileSizeLimit, setting.fileSizeLimit};
        setrlimit(RLIMIT_FSIZE, &limit);
        signal(SIGXFSZ, SIG_DFL);
        dup2(fileno(out), STDOUT_FILENO);
        dup2(fileno(err), STDERR_FILENO);
        setenv("LC_ALL", "C.UTF-8", 1);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int wait = 0;
    waitpid(child, &wait, 0);
    const auto read = [](FILE* file) {
        std::string text;
        rewind(file);
        for (int c; (c = fgetc(file)) != EOF;) text += static_cast<char>(c);
        fclose(file);
        return text;
    };
    return {WIFEXITED(wait) ? WEXITSTATUS(wait) : -1, read(out), read(err)};
}

struct PlotTargetCase {
    const char* behaviour;
    // Makes what the target is in `out` and gives the text of --svg.
    std::function<std::string(const fs::path& out)> prepare;
    int status;
    std::string reason;        // of the failure, after "parvek-calc: TARGET: "
    std::string written = {};  // a completed run: the entry in `out` that holds the plot now
    mode_t mode = 0;           // and its permission bits
    ChildSetting setting = {};
};

TEST(ParvekCalcPlotFile, IsWrittenWholeOrNotAtAllAndNeverInPlaceOfWhatItMayNotReplace) {
    const PlotFolder probe;
    if (RunUnprivileged({"--version"}).status == kCannotRunUnprivileged)
        GTEST_SKIP() << "the test runs as root and cannot run " PARVEK_CALC " as the user nobody (65534) here";
    const std::string measurement = probe.Measurement().string();
    const cli_test::ProgramRun toOutput = cli_test::RunParvekCalc({"curve", measurement, "--svg", "-"});
    ASSERT_EQ(toOutput.status, kCompleted) << toOutput.err;
    ASSERT_TRUE(toOutput.out.starts_with(kResults + "<?xml")) << toOutput.out.substr(0, 100);
    const std::string plot = toOutput.out.substr(kResults.size());
    ASSERT_TRUE(plot.ends_with("</svg>\n"));

    const fs::perms kOldMode = fs::perms::owner_read | fs::perms::owner_write;  // 0600
    const PlotTargetCase cases[] = {
        {"a file the user may not write",
         [](const fs::path& out) {
             WriteFile(out / "plot.svg", "old plot", fs::perms::owner_read | fs::perms::others_read);
             return (out / "plot.svg").string();
         },
         kOutputError, "Permission denied"},
        {"an existing empty folder",
         [](const fs::path& out) {
             fs::create_directory(out / "plot.svg");
             return (out / "plot.svg").string();
         },
         kOutputError, "Is a directory"},
        {"a missing folder", [](const fs::path& out) { return (out / "missing" / "plot.svg").string(); },
         kOutputError, "No such file or directory"},
        {"a device: the full one, where it can be made here, else a link to it",
         [](const fs::path& out) {
             const fs::path device = out / "full";
             if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) fs::create_symlink("/dev/full", device);
             return device.string();
         },
         kOutputError, "Not a regular file"},
        {"a full disk: the plot it was to replace stays as it was",
         [&](const fs::path& out) {
             WriteFile(out / "plot.svg", "old plot", kOldMode);
             return (out / "plot.svg").string();
         },
         kOutputError, "File too large", {}, 0, {022, 4096}},
        {"a new file: 0666 less the umask",
         [](const fs::path& out) { return (out / "new.svg").string(); },
         kCompleted, "", "new.svg", 0640, {027}},
        {"a file replaced keeps its permission bits",
         [&](const fs::path& out) {
             WriteFile(out / "plot.svg", "old plot", kOldMode);
             return (out / "plot.svg").string();
         },
         kCompleted, "", "plot.svg", 0600},
        {"a symbolic link stays; the file it points to is replaced and keeps its bits",
         [](const fs::path& out) {
             WriteFile(out / "plots" / "real.svg", "old plot", fs::perms::owner_read | fs::perms::owner_write |
                                                                  fs::perms::group_read);
             fs::create_symlink("plots/real.svg", out / "link.svg");
             return (out / "link.svg").string();
         },
         kCompleted, "", "plots/real.svg", 0640},
        {"a symbolic link to a file not there yet: the file is made",
         [](const fs::path& out) {
             fs::create_symlink("made.svg", out / "link.svg");
             return (out / "link.svg").string();
         },
         kCompleted, "", "made.svg", 0644},
    };
    for (const PlotTargetCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        const PlotFolder folder;
        const std::string target = c.prepare(folder.Out());
        folder.GiveAway();
        const Snapshot before = SnapshotOf(folder.Out());
        const cli_test::ProgramRun run =
            RunUnprivileged({"curve", folder.Measurement().string(), "--svg", target}, c.setting);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, kResults);
        Snapshot expected = before;
        if (c.status == kCompleted) {
            EXPECT_EQ(run.err, "");
            expected[c.written] = Described(S_IFREG | c.mode, Shown(plot));
        } else {
            EXPECT_EQ(run.err, "parvek-calc: " + target + ": " + c.reason + "\n");
        }
        EXPECT_EQ(SnapshotOf(folder.Out()), expected);
    }
}

}  // namespace

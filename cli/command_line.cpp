#include "command_line.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "batch_table.h"
#include "decimal_mark_hint.h"
#include "exit_status.h"
#include "outcome/calculation_call.h"
#include "outcome/outcome_report.h"
#include "platform/decimal_mark_source.h"
#include "table_input.h"
#include "usage_error.h"

namespace cli {

namespace {

constexpr std::string_view kProgram = "parvek-calc: ";

constexpr std::string_view kUsage =
    "usage: parvek-calc [--mark C] [--json] vas-mass D Fs M Fm\n"
    "       parvek-calc [--mark C] [--json] vas-box  Fs Fc Vb\n"
    "       parvek-calc [--mark C] [--json] rx       Rmax Re\n"
    "       parvek-calc [--mark C] [--json] q        Rmax Re Fs F1 F2\n"
    "       parvek-calc [--mark C] [--json] batch vas-mass|vas-box|rx|q [FILE|-]\n"
    "       parvek-calc --help | --version\n";

constexpr std::string_view kHelp =
    "The calculations of Parvek_04 from the command line, with the texts its window shows.\n"
    "\n"
    "  vas-mass  Vas by added mass, from D (mm), Fs (Hz), M (g) and Fm (Hz):\n"
    "            Sd (m²), Mms (g), Mmd (g), Vas (l), Mair (g)\n"
    "  vas-box   Vas by known box volume, from Fs (Hz), Fc (Hz) and Vb (l): Vas (l)\n"
    "  rx        the level Rx on the impedance curve, from Rmax (Ω) and Re (Ω): Rx (Ω)\n"
    "  q         the quality factors, from Rmax (Ω), Re (Ω), Fs (Hz), F1 (Hz) and F2 (Hz):\n"
    "            Qms, Qes, Qts (no unit)\n"
    "  batch     one calculation per row of a tab-separated table, from FILE or standard input\n"
    "\n"
    "Options may stand before or after the command; -- ends them, so that all after it are values.\n"
    "  --mark C, --mark=C  the decimal mark, one character; without it, the locale's\n"
    "  --json              one JSON object, or one per row of a batch (JSON Lines)\n"
    "  -h, --help          this text\n"
    "  --version           the version\n"
    "\n"
    "Values are typed as in the window's fields. Results are printed as key<TAB>text lines, with\n"
    "the texts the window shows. Exit status: 0 completed, 2 input error, 3 floating-point fault,\n"
    "4 empty value, 64 usage error, 66 table file not readable, 74 results not written or table\n"
    "not read; batch: 0 when every row completed, 2 otherwise.\n"
    "See parvek-calc(1).\n";

struct Options {
    std::string_view mark;
    bool markGiven = false;
    bool json = false;
    std::vector<std::string_view> words;  // the command and its values
};

bool IsHelp(std::string_view arg) { return arg == "-h" || arg == "--help"; }

// Only the program's own names are options, so that a value such as -40 stays a value; an unknown
// name with two dashes can be no value and is refused.
Options ParseOptions(std::span<const std::string_view> args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--") {
            options.words.insert(options.words.end(), args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        if (arg == "--json") {
            if (options.json) throw UsageError("--json is given twice");
            options.json = true;
        } else if (arg == "--mark" || arg.starts_with("--mark=")) {
            if (options.markGiven) throw UsageError("--mark is given twice");
            options.markGiven = true;
            if (arg != "--mark") {
                options.mark = arg.substr(7);
            } else if (++i < args.size()) {
                options.mark = args[i];
            } else {
                throw UsageError("--mark needs a character");
            }
        } else if (arg.starts_with("--")) {
            throw UsageError("unknown option " + std::string(arg));
        } else {
            options.words.push_back(arg);
        }
    }
    return options;
}

// A mark given on the command line follows the rule for every caller's mark.
void LoadGivenMark(std::string_view mark) {
    try {
        outcome::LoadCallerDecimalMark(mark);
    } catch (const outcome::CallError& error) {
        throw UsageError("--mark: " + std::string(error.what()));
    }
}

// A line for standard error: the program's name first, and a text of the window with its line ends
// as blanks, so that it stays one line.
std::string ErrorLine(std::string_view text) {
    std::string line(kProgram);
    for (const char c : text) line += (c == '\n' || c == '\r') ? ' ' : c;
    return line += '\n';
}

int RunCalculation(std::string_view name, std::span<const std::string_view> values, bool json,
                   const ProgramStreams& streams) {
    const outcome::CallOutcome call = outcome::RunCall(name, values, std::nullopt);
    const outcome::RunOutcome& ended = call.run;
    std::string text;
    if (json) outcome::AppendResultJson(text, call.command, ended);
    else outcome::AppendResultLines(text, call.command, ended);
    streams.out << text << std::flush;
    if (ended.end != outcome::RunEnd::Completed) {
        std::string lines = ErrorLine(outcome::OutcomeFailure(call.command, ended));
        if (const std::string hint = DecimalMarkHint(call.command, values, ended); !hint.empty())
            lines += ErrorLine(hint);
        streams.err << lines << std::flush;
    }
    return ExitStatusOf(ended.end);
}

// The table file, or standard input for none or "-"; closes what it opened.
class TableFile {
public:
    TableFile(std::span<const std::string_view> names, int standardInput) {
        if (names.empty() || names[0] == "-") {
            fd_ = standardInput;
            return;
        }
        name_ = names[0];
        fd_ = ::open(name_.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat status {};
        if (fd_ < 0) {
            error_ = errno;
        } else if (::fstat(fd_, &status) == 0 && S_ISDIR(status.st_mode)) {
            error_ = EISDIR;
        }
    }
    ~TableFile() {
        if (!name_.empty() && fd_ >= 0) ::close(fd_);
    }
    TableFile(const TableFile&) = delete;
    TableFile& operator=(const TableFile&) = delete;

    int Fd() const { return fd_; }
    int OpenError() const { return error_; }
    std::string Name() const { return name_.empty() ? "standard input" : name_; }

private:
    std::string name_;
    int fd_ = -1;
    int error_ = 0;
};

int RunBatchCommand(std::span<const std::string_view> words, bool json, const ProgramStreams& streams) {
    if (words.size() < 2 || words.size() > 3) throw UsageError("batch takes a command and at most one file");
    const outcome::CalculationCommand& command = outcome::CommandNamed(words[1]);
    const TableFile file(words.subspan(2), streams.inFd);
    if (file.OpenError() != 0) {
        streams.err << ErrorLine(file.Name() + ": " + std::strerror(file.OpenError())) << std::flush;
        return kExitNoInput;
    }
    TableInput in(file.Fd());
    const BatchSummary summary = RunBatch(command, in, streams.out, {json, streams.outIsTerminal});
    std::string lines;
    if (in.Error() != 0) {
        streams.out.flush();
        streams.err << ErrorLine(file.Name() + ": " + std::strerror(in.Error())) << std::flush;
        return kExitOutputError;
    }
    if (summary.failed == 0) return kExitCompleted;
    if (!summary.firstHint.empty()) lines += ErrorLine(summary.firstHint);
    lines += ErrorLine(std::to_string(summary.failed) + " of " + std::to_string(summary.rows) +
                       " rows did not complete (first: row " + std::to_string(summary.firstFailedRow) + ", " +
                       summary.firstFailure + ")");
    streams.err << lines << std::flush;
    return kExitInputError;
}

int Run(std::span<const std::string_view> args, const ProgramStreams& streams) {
    // Help and the version win wherever they stand among the options.
    const auto end = std::find(args.begin(), args.end(), "--");
    if (std::any_of(args.begin(), end, IsHelp)) {
        streams.out << kUsage << '\n' << kHelp;
        return kExitCompleted;
    }
    if (std::find(args.begin(), end, "--version") != end) {
        streams.out << "parvek-calc " PARVEK_VERSION "\n";
        return kExitCompleted;
    }

    const Options options = ParseOptions(args);
    if (options.markGiven) LoadGivenMark(options.mark);
    if (options.words.empty()) throw UsageError("no command");
    if (!options.markGiven) platform::LoadSystemDecimalMark();

    if (options.words[0] == "batch") return RunBatchCommand(options.words, options.json, streams);
    return RunCalculation(options.words[0], std::span(options.words).subspan(1), options.json, streams);
}

}  // namespace

int RunCommandLine(std::span<const std::string_view> args, const ProgramStreams& streams) {
    int status = kExitCompleted;
    try {
        status = Run(args, streams);
    } catch (const TableError& error) {
        streams.err << kProgram << error.what() << '\n' << std::flush;
        return kExitUsage;
    } catch (const std::runtime_error& error) {
        // A UsageError of the command line, or a call that outcome::RunCall refused.
        streams.err << kProgram << error.what() << ". Try 'parvek-calc --help'.\n" << std::flush;
        return kExitUsage;
    }
    // Results that never arrived must not look like a completed run.
    if (!streams.out.flush()) {
        streams.err << kProgram << "the results could not be written\n" << std::flush;
        return kExitOutputError;
    }
    return status;
}

}  // namespace cli

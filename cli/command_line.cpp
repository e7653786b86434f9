/*
 * Turns the program's arguments into one run of a command and an exit status. RunCommandLine calls
 * Run, which answers help and version first, then parses all the arguments into Options, settles
 * the decimal mark, refuses options that do not fit the command, and hands over to a single
 * calculation, a batch, or the curve or ts command. Refusals travel as exceptions from wherever
 * they are found up to RunCommandLine, which prints them on the error stream. Results go to
 * streams.out and messages to streams.err, and the final flush of streams.out decides whether the
 * status from Run may stand. The decimal mark is state shared beyond these functions, so it is
 * loaded before a command runs.
 */
#include "command_line.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "batch_table.h"
#include "calc/decimal_mark.h"
#include "curve_command.h"
#include "decimal_mark_hint.h"
#include "driver_command.h"
#include "error_line.h"
#include "exit_status.h"
#include "input_file.h"
#include "outcome/calculation_call.h"
#include "outcome/outcome_report.h"
#include "platform/decimal_mark_source.h"
#include "table_encoding.h"
#include "table_input.h"
#include "usage_error.h"
#include "terminal_text.h"

namespace cli {

namespace {

// Printed only as the head of the help text; a usage error prints its own message and points to
// --help. The forms listed here repeat by hand what Run and ParseOptions accept, so a new command
// or option has to be added in both places.
constexpr std::string_view kUsage =
    "usage: parvek-calc [--mark C] [--json] vas-mass D Fs M Fm\n"
    "       parvek-calc [--mark C] [--json] vas-box  Fs Fc Vb\n"
    "       parvek-calc [--mark C] [--json] rx       Rmax Re\n"
    "       parvek-calc [--mark C] [--json] q        Rmax Re Fs F1 F2\n"
    "       parvek-calc [--mark C] [--json] curve    FILE [--re Re] [--svg PLOT.svg]\n"
    "       parvek-calc [--mark C] [--json] ts       FILE [--re Re] [--d D | --sd SD]\n"
    "                   [--mass M --loaded FILE2 | --vb VB --boxed FILE2 | --mms MMS] [--svg PLOT.svg]\n"
    "       parvek-calc [--mark C] [--json] [--sep C] [--charset CP] batch vas-mass|vas-box|rx|q|curve|ts [FILE|-]\n"
    "       parvek-calc --help | --version\n";

// Follows kUsage after one blank line. The exit statuses told here are a promise to scripts: they
// have to agree with what RunCommandLine, RunCalculation and RunBatchCommand return.
constexpr std::string_view kHelp =
    "The calculations of Parvek_04 from the command line, with the texts its window shows.\n"
    "\n"
    "  vas-mass  Vas by added mass, from D (mm), Fs (Hz), M (g) and Fm (Hz):\n"
    "            Sd (m²), Mms (g), Mmd (g), Vas (l), Mair (g)\n"
    "  vas-box   Vas by known box volume, from Fs (Hz), Fc (Hz) and Vb (l): Vas (l)\n"
    "  rx        the level Rx on the impedance curve, from Rmax (Ω) and Re (Ω): Rx (Ω)\n"
    "  q         the quality factors, from Rmax (Ω), Re (Ω), Fs (Hz), F1 (Hz) and F2 (Hz):\n"
    "            Qms, Qes, Qts (no unit)\n"
    "  curve     an impedance measurement file (frequency, |Z|, phase) read for the fields: Fs and\n"
    "            Rmax, and with --re also Rx, F1, F2, the Q factors and the peak's symmetry\n"
    "  ts        the driver's datasheet from its free-air file: Fs Rmax Re Qms Qes Qts EBP,\n"
    "            Le1k Le10k (mH, Im Z/2πf), with the cone Sd (m²), with a way to the moving mass\n"
    "            Mms (g) Cms (mm/N) Rms (kg/s) Bl (T·m) Vas (l) eta0 (%) SPL_1W SPL_2.83V (dB);\n"
    "            then a model fitted to the whole curve: fit_Fs fit_Qms fit_Qes fit_Qts fit_Re,\n"
    "            its coil fit_Leb (mH) fit_Ke (H/√s) fit_Rss (Ω) and fit_residual (%)\n"
    "  batch     one calculation per row of a spreadsheet's table (tab, ; or , between cells),\n"
    "            from FILE or standard input; batch curve reads the columns File and Re, batch ts\n"
    "            File and, where present, Re D Sd Mass Loaded Vb Boxed Mms\n"
    "\n"
    "In the place of Fs, Fm or Fc, a value written @FILE is the resonance frequency read from\n"
    "that measurement file:\n"
    "  parvek-calc vas-mass 115 @free.zma 8.017 @loaded.zma\n"
    "The whole datasheet, the mass found with 8 g on the cone:\n"
    "  parvek-calc ts free.zma --re 6.2 --d 115 --mass 8 --loaded loaded.zma\n"
    "\n"
    "Options may stand before or after the command; -- ends them, so that all after it are values.\n"
    "  --mark C, --mark=C  the decimal mark, one character; without it, the locale's\n"
    "  --json              one JSON object, or one per row of a batch (JSON Lines)\n"
    "  --sep C             batch: the table's separator, tab, ; or ,; without it, found from\n"
    "                      the first line\n"
    "  --charset CP        batch: a table without byte-order mark is in CP, cp1251 or cp1252;\n"
    "                      without it, UTF-8\n"
    "  --re Re             curve: the voice coil's DC resistance, as typed in the window\n"
    "  --svg PLOT.svg      curve, ts: also write the plot of the curve and its reading; - writes\n"
    "                      it to standard output\n"
    "  --d D, --sd SD      ts: the cone's diameter (mm) or its area (m²)\n"
    "  --mass M --loaded FILE2  ts: a mass (g) on the cone and the file measured so\n"
    "  --vb VB --boxed FILE2    ts: a closed box (l) and the file measured in it\n"
    "  --mms MMS           ts: the moving mass (g), as a manufacturer gives it\n"
    "  -h, --help          this text\n"
    "  --version           the version\n"
    "\n"
    "Values are typed as in the window's fields. Results are printed as key<TAB>text lines, with\n"
    "the texts the window shows. Exit status: 0 completed, 2 input error, 3 floating-point fault,\n"
    "4 empty value, 64 usage error, 66 table or measurement file not readable, 74 results or plot\n"
    "not written or table not read; a measurement file that gives no reading is an input error;\n"
    "batch: 0 when every row completed, 2 otherwise. A closed pipe ends the program\n"
    "with SIGPIPE, as other filters.\n"
    "See parvek-calc(1).\n";

// The parsed arguments. The text fields are views into the caller's argument strings, which must
// outlive this object; nothing is copied. An empty optional means the option was not given, which
// differs from one given with an empty value, as in --sep=.
struct Options {
    std::string_view mark;
    // Keeps "--mark=" apart from no --mark at all: both leave mark empty, but the first is passed
    // on to be checked as a mark and the second falls back to the system's.
    bool markGiven = false;
    bool json = false;
    std::optional<std::string_view> separator;
    std::optional<std::string_view> charset;
    std::optional<std::string_view> re;
    std::optional<std::string_view> svg;
    std::optional<std::string_view> d, sd, mass, loaded, vb, boxed, mms;  // ts only
    // words[0] is the command. For batch, words[1] is the command to run on each row and words[2],
    // if there, the table file.
    std::vector<std::string_view> words;  // the command and its values
};

bool IsHelp(std::string_view arg) { return arg == "-h" || arg == "--help"; }

// Only the program's own names are options, so that a value such as -40 stays a value; an unknown
// name with two dashes can be no value and is refused.
Options ParseOptions(std::span<const std::string_view> args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // An option with a value, "--name V" or "--name=V", given once.
        const auto valued = [&](std::string_view name, std::optional<std::string_view>& value) {
            // The name must match whole or be followed directly by "=", so --d does not catch
            // another option that merely begins with the same letters.
            const std::string option = "--" + std::string(name);
            if (arg != option && !arg.starts_with(option + "=")) return false;
            // Checked before the value is taken, so a repeated option is refused instead of the
            // later one silently winning.
            if (value) throw UsageError(option + " is given twice");
            // For --re=6.2 the option has 4 characters, so the value starts at 5 and is "6.2". In
            // the two-word form the lambda moves the loop's own index on, so the value is not
            // parsed again as an argument. The next argument is taken whatever it looks like:
            // "--svg -" gives "-", and a value beginning with dashes is accepted too.
            if (arg != option) value = arg.substr(option.size() + 1);
            else if (++i < args.size()) value = args[i];
            else throw UsageError(option + " needs a value");
            return true;
        };
        // The || chain stops at the first name that matches, so at most one option takes the
        // argument. No match leaves i unchanged, and the same argument goes on to the tests below.
        if (valued("sep", options.separator) || valued("charset", options.charset) || valued("re", options.re) ||
            valued("svg", options.svg) || valued("d", options.d) || valued("sd", options.sd) ||
            valued("mass", options.mass) || valued("loaded", options.loaded) || valued("vb", options.vb) ||
            valued("boxed", options.boxed) || valued("mms", options.mms))
            continue;
        // Reached only when "--" was not already taken as an option's value. Everything after it
        // becomes words unread, so even --json is then a plain value.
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
                // Skips the 7 characters of "--mark=".
                options.mark = arg.substr(7);
            } else if (++i < args.size()) {
                options.mark = args[i];
            } else {
                throw UsageError("--mark needs a character");
            }
        } else if (arg.starts_with("--")) {
            throw UsageError("unknown option " + std::string(arg));
        } else {
            // Single-dash arguments land here as well: a value such as -40, and the "-" that
            // stands for standard input in a batch.
            options.words.push_back(arg);
        }
    }
    return options;
}

// The mark is what the window would take from a locale whose separator is this text: one
// A mark given on the command line follows the rule for every caller's mark.
void LoadGivenMark(std::string_view mark) {
    try {
        outcome::LoadCallerDecimalMark(mark);
    } catch (const outcome::CallError& error) {
        // Rethrown under the option's name, so that the message tells which argument was refused
        // and RunCommandLine handles it as a usage error.
        throw UsageError("--mark: " + std::string(error.what()));
    }
}

// The separator --sep names: "tab" or a tab, or one ASCII punctuation character other than a quote.
char SeparatorNamed(std::string_view name) {
    // Never returns 0, because 0 in BatchOptions means that the separator is to be found from the
    // first line.
    if (name == "tab" || name == "\t") return '\t';
    // The range 0x21 to 0x7E leaves out the blank, control characters and bytes beyond ASCII; of
    // what remains, letters, digits and the quote are refused. The quote cannot separate cells
    // because it encloses them.
    const bool punctuation = name.size() == 1 && name[0] > ' ' && name[0] < 0x7F &&
                             !std::isalnum(static_cast<unsigned char>(name[0])) && name[0] != '"';
    if (!punctuation) throw UsageError("--sep takes tab or one punctuation character such as ; or ,");
    return name[0];
}

// An unknown name is an error and not a fallback to UTF-8, which is used only when --charset is
// absent.
TableEncoding CharsetOf(std::string_view name) {
    const std::optional<TableEncoding> charset = CharsetNamed(name);
    if (!charset) throw UsageError("--charset takes cp1251, cp1252 or utf-8");
    return *charset;
}

// Runs one calculation and reports it: file references are resolved to values, the call is made,
// then results go to standard output and warnings, the failure and a possible hint to standard
// error. A calculation that fails is not an exception here; it comes back as an Outcome whose
// status becomes the exit status.
int RunCalculation(std::string_view name, std::span<const std::string_view> given, bool json,
                   const ProgramStreams& streams) {
    // The command and the count are checked before any file is read.
    const outcome::CalculationCommand& command = outcome::CommandNamed(name);
    outcome::CheckValueCount(command, given.size());
    FileValues resolved = ResolveFileValues(command, given);
    // Views into the strings that resolved owns, so resolved has to stay alive and unchanged until
    // the hint below has been made from them.
    const std::vector<std::string_view> values(resolved.values.begin(), resolved.values.end());
    outcome::Outcome ended;
    if (resolved.failure) {
        // A file that gave no value ends the run without a calculation, but its outcome takes the
        // same path through the report below as a calculated one, with --json too.
        ended = std::move(*resolved.failure);
    } else {
        ended = outcome::RunCall(name, values, std::nullopt).run;
    }
    // Warnings from reading the files come before those of the calculation, in the order in which
    // the work was done.
    ended.warnings.insert(ended.warnings.begin(), resolved.warnings.begin(), resolved.warnings.end());
    std::string text;
    if (json) outcome::AppendOutcomeJson(text, ended);
    else outcome::AppendResultLines(text, ended);
    // Flushed before anything is written to the error stream, so that on a terminal showing both
    // the results stand above the messages.
    streams.out << text << std::flush;
    std::string lines;
    for (const std::string& warning : ended.warnings) lines += ErrorLine(warning);
    if (ended.status != outcome::Status::Completed) {
        lines += ErrorLine(outcome::FailureText(ended));
        if (ended.status == outcome::Status::InputError) {
            // Values are given in the order of command.inputs, so the position of the failed
            // field's key is also the index of its text: for the second input, at - begin is 1 and
            // the hint is made from values[1].
            const auto at = std::find_if(command.inputs.begin(), command.inputs.end(),
                                         [&](const outcome::InputKey& input) { return input.key == ended.error.field; });
            if (const std::string hint = DecimalMarkHint(values[static_cast<std::size_t>(at - command.inputs.begin())]);
                !hint.empty())
                lines += ErrorLine(hint);
        }
    }
    streams.err << lines << std::flush;
    return ExitStatusOf(ended.status);
}

// The table file, or standard input for none or "-"; closes what it opened.
class TableFile {
public:
    // Takes the words after the batch command, none or one. For standard input name_ and file_
    // both stay empty, which is how the other methods recognise it and why its descriptor is not
    // closed here.
    TableFile(std::span<const std::string_view> names, int standardInput) {
        if (names.empty() || names[0] == "-") {
            fd_ = standardInput;
            return;
        }
        name_ = names[0];
        file_.emplace(name_);
        fd_ = file_->Fd();
    }

    int Fd() const { return fd_; }
    // An errno value, or 0 when the file opened or standard input is used. The constructor does
    // not throw for a failed open, so this has to be asked before Fd() is read from.
    int OpenError() const { return file_ ? file_->Error() : 0; }
    std::string Name() const { return name_.empty() ? "standard input" : name_; }
    // The folder the table is in, where the file names in its cells start; empty for standard input.
    std::string Folder() const {
        // "data/t.tsv" gives "data". "/t.tsv" has its slash at 0 and gives "/", since cutting at 0
        // would lose the root. A bare "t.tsv" gives an empty folder, as standard input does.
        const std::size_t slash = name_.rfind('/');
        return slash == std::string::npos ? std::string() : name_.substr(0, slash == 0 ? 1 : slash);
    }

private:
    std::string name_;
    std::optional<InputFile> file_;
    int fd_ = -1;
};

// Checks the words and options first, opens the table next, and only then lets RunBatch write.
// RunBatch does not throw for bytes it cannot decode or for a read error: it stops, and the state
// of the input has to be asked afterwards.
int RunBatchCommand(const Options& options, const ProgramStreams& streams) {
    const std::span<const std::string_view> words = options.words;
    if (words.size() < 2 || words.size() > 3) throw UsageError("batch takes a command and at most one file");
    const bool curves = words[1] == "curve", drivers = words[1] == "ts";
    // Null for curve and ts, which have their own row classes; it is followed only in the last
    // branch below. The lookup stands here so that it comes before the table is opened.
    const outcome::CalculationCommand* command = curves || drivers ? nullptr : &outcome::CommandNamed(words[1]);
    const char separator = options.separator ? SeparatorNamed(*options.separator) : 0;
    const TableEncoding charset = options.charset ? CharsetOf(*options.charset) : TableEncoding::Utf8;
    const TableFile file(words.subspan(2), streams.inFd);
    if (file.OpenError() != 0) {
        streams.err << ErrorLine(file.Name() + ": " + std::strerror(file.OpenError())) << std::flush;
        return kExitNoInput;
    }
    // Reads through the descriptor that file holds, so file must be declared first and outlive it.
    TableInput in(file.Fd(), charset);
    std::unique_ptr<RowCalculation> rows;
    if (curves) rows = std::make_unique<CurveRows>(file.Folder());
    else if (drivers) rows = std::make_unique<DriverRows>(file.Folder());
    else rows = std::make_unique<CommandRows>(*command);
    // On a terminal each row is written as soon as it is finished; otherwise rows are gathered
    // into blocks.
    const BatchSummary summary = RunBatch(*rows, in, streams.out, {options.json, streams.outIsTerminal, separator});
    std::string lines;
    // Asked before the summary is used: the summary covers only the rows up to the stop, so a
    // count without failures does not mean that the whole table was done.
    if (in.MalformedLine() != 0) {
        // Rows finished before the bad line were already written; flushing puts them out ahead of
        // the message.
        streams.out.flush();
        streams.err << ErrorLine(file.Name() + ": line " + std::to_string(in.MalformedLine()) +
                                 " is not UTF-8: for a table saved in Windows Cyrillic use --charset cp1251 "
                                 "(cp1252 for Western), or save it as UTF-8")
                    << std::flush;
        return kExitUsage;
    }
    if (in.Error() != 0) {
        streams.out.flush();
        streams.err << ErrorLine(file.Name() + ": " + std::strerror(in.Error())) << std::flush;
        return kExitOutputError;
    }
    // Also the result for a table that has only its first line, since no row failed.
    if (summary.failed == 0) return kExitCompleted;
    if (!summary.firstHint.empty()) lines += ErrorLine(summary.firstHint);
    lines += ErrorLine(std::to_string(summary.failed) + " of " + std::to_string(summary.rows) +
                       " rows did not complete (first: row " + std::to_string(summary.firstFailedRow) + ", " +
                       summary.firstFailure + ")");
    streams.err << lines << std::flush;
    // One status for any failed row, whatever its own failure was.
    return kExitInputError;
}

// The order of the checks is part of the behaviour: each later step relies on those before it, and
// the first one that fails decides the message.
int Run(std::span<const std::string_view> args, const ProgramStreams& streams) {
    // Help and the version win wherever they stand among the options.
    const auto end = std::find(args.begin(), args.end(), "--");
    // Searched in the raw arguments before parsing, so help appears even when another option is
    // wrong. After "--" the same word is only a value. Help is tested before --version and wins if
    // both are given.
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
    // The tests below read words[0], so an empty list has to be refused first.
    if (options.words.empty()) throw UsageError("no command");
    // The system's mark is loaded only when none was given, so it cannot replace the one from
    // --mark.
    if (!options.markGiven) platform::LoadSystemDecimalMark();

    const bool readsFiles = options.words[0] == "curve" || options.words[0] == "ts";
    // Batch is refused these as well: its curve and ts rows take Re from a column of the table.
    if ((options.re || options.svg) && !readsFiles) throw UsageError("--re and --svg are for curve and ts only");
    if ((options.d || options.sd || options.mass || options.loaded || options.vb || options.boxed || options.mms) &&
        options.words[0] != "ts")
        throw UsageError("--d, --sd, --mass, --loaded, --vb, --boxed and --mms are for ts only");
    if (options.words[0] == "batch") return RunBatchCommand(options, streams);
    // Has to come after the batch branch, which is the one command that uses these two.
    if (options.separator || options.charset) throw UsageError("--sep and --charset are for batch only");
    if (options.words[0] == "curve") {
        if (options.words.size() != 2) throw UsageError("curve takes one file");
        return RunCurveCommand({options.words[1], options.re, options.svg, options.json}, streams);
    }
    if (options.words[0] == "ts") {
        if (options.words.size() != 2) throw UsageError("ts takes one free-air file; the second goes with --loaded or --boxed");
        // Filled by position, so the order must follow the fields of DriverOptions. The nine
        // values from re to svg share one type, and the compiler would not notice two of them
        // swapped.
        const DriverOptions driver{options.words[1], options.re,   options.d,     options.sd,  options.mass,
                                   options.loaded,   options.vb,   options.boxed, options.mms, options.svg,
                                   options.json};
        CheckDriverOptions(driver);
        return RunDriverCommand(driver, streams);
    }
    // Any other word arrives here, and the lookup of its name in RunCalculation decides whether it
    // is a command.
    return RunCalculation(options.words[0], std::span(options.words).subspan(1), options.json, streams);
}

}  // namespace

// The entry point. It turns std::runtime_error and TableError into a message and the usage status;
// other exceptions, such as std::bad_alloc, pass through to the caller.
int RunCommandLine(std::span<const std::string_view> args, const ProgramStreams& streams) {
    int status = kExitCompleted;
    try {
        status = Run(args, streams);
    } catch (const TableError& error) {
        // Printed without the pointer to --help, because the fault lies in the table's contents
        // and not in how the command was typed.
        streams.err << ErrorLine(error.what()) << std::flush;
        return kExitUsage;
    } catch (const std::runtime_error& error) {
        // A UsageError of the command line, or a call that outcome::RunCall refused.
        streams.err << kProgram << error.what() << ". Try 'parvek-calc --help'.\n" << std::flush;
        return kExitUsage;
    }
    // Results that never arrived must not look like a completed run.
    if (!streams.out.flush()) {
        // The stream keeps its failed state, so this also catches a write that failed earlier,
        // such as the one that made RunBatch stop. The output status then replaces the one from
        // Run, even if that already reported failed rows.
        streams.err << kProgram << "the results could not be written\n" << std::flush;
        return kExitOutputError;
    }
    return status;
}

}  // namespace cli

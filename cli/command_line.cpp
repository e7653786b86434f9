#include "command_line.h"

#include <string>

#include "batch_table.h"
#include "calculation_command.h"
#include "calculation_run.h"
#include "decimal_mark.h"
#include "decimal_mark_source.h"
#include "exit_status.h"
#include "outcome_report.h"
#include "usage_error.h"

namespace cli {

namespace {

constexpr std::string_view kUsage =
    "usage: parvek-calc [--mark C] [--json] vas-mass D Fs M Fm\n"
    "       parvek-calc [--mark C] [--json] vas-box  Fs Fc Vb\n"
    "       parvek-calc [--mark C] [--json] rx       Rmax Re\n"
    "       parvek-calc [--mark C] [--json] q        Rmax Re Fs F1 F2\n"
    "       parvek-calc [--mark C] batch vas-mass|vas-box|rx|q   < table.tsv > results.tsv\n"
    "       parvek-calc --help | --version\n";

constexpr std::string_view kHelp =
    "The calculations of Parvek_04 from the command line, with the texts its window shows.\n"
    "\n"
    "  vas-mass  Vas by added mass: Sd, Mms, Mmd, Vas, Mair\n"
    "  vas-box   Vas by known box volume: Vas\n"
    "  rx        the level Rx from the impedance curve: Rx\n"
    "  q         the quality factors: Qms, Qes, Qts\n"
    "\n"
    "Values are typed as in the window's fields, with the decimal mark of the user's locale or the\n"
    "one character given with --mark. Results are printed as key<TAB>text lines, or with --json as\n"
    "one JSON object. Exit status: 0 completed, 2 input error, 3 floating-point fault, 4 empty\n"
    "value, 64 usage error, 74 results not written; batch: 0 when every row completed, 2 otherwise.\n"
    "See parvek-calc(1).\n";

struct Options {
    std::string_view mark;
    bool markGiven = false;
    bool json = false;
};

// The mark is what the window would take from a locale whose separator is this text: one
// character, of any byte count; it must also have no meaning of its own in a number.
void LoadGivenMark(std::string_view mark) {
    calc::LoadDecimalMark(mark);
    if (calc::DecimalMark() != mark) throw UsageError("--mark takes exactly one character");
    const unsigned char c = static_cast<unsigned char>(mark[0]);
    if (c <= ' ' || c == 0x7F || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'e' || c == 'E')
        throw UsageError("--mark cannot be a blank, a control character, a digit, a sign or E");
}

int RunCalculation(const CalculationCommand& command, std::span<const std::string_view> values, bool json,
                   std::ostream& out, std::ostream& err) {
    if (values.size() != command.inputs.size())
        throw UsageError(std::string(command.name) + " takes " + std::to_string(command.inputs.size()) + " values, not " +
                         std::to_string(values.size()));
    CalculationRun run(command);
    const RunOutcome& outcome = run.Run(values);
    std::string text;
    if (json) AppendResultJson(text, command, outcome);
    else AppendResultLines(text, command, outcome);
    out << text << std::flush;
    err << OutcomeErrorLine(command, outcome) << std::flush;
    return ExitStatusOf(outcome.end);
}

int Run(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err) {
    if (args.size() == 1 && args[0] == "--help") {
        out << kUsage << '\n' << kHelp;
        return kExitCompleted;
    }
    if (args.size() == 1 && args[0] == "--version") {
        out << "parvek-calc " PARVEK_VERSION "\n";
        return kExitCompleted;
    }

    Options options;
    while (!args.empty() && args[0].starts_with("--")) {
        if (args[0] == "--json" && !options.json) {
            options.json = true;
            args = args.subspan(1);
        } else if (args[0] == "--mark" && !options.markGiven) {
            if (args.size() < 2) throw UsageError("--mark needs a character");
            options.mark = args[1];
            options.markGiven = true;
            args = args.subspan(2);
        } else {
            throw UsageError("unknown or repeated option " + std::string(args[0]));
        }
    }
    if (args.empty()) throw UsageError("no command");

    if (options.markGiven) LoadGivenMark(options.mark);
    else platform::LoadSystemDecimalMark();

    if (args[0] == "batch") {
        if (options.json) throw UsageError("batch writes a table, not JSON");
        if (args.size() != 2) throw UsageError("batch takes one command: vas-mass, vas-box, rx or q");
        const CalculationCommand* command = FindCalculationCommand(args[1]);
        if (command == nullptr) throw UsageError("unknown command " + std::string(args[1]));
        return RunBatch(*command, in, out);
    }
    const CalculationCommand* command = FindCalculationCommand(args[0]);
    if (command == nullptr) throw UsageError("unknown command " + std::string(args[0]));
    return RunCalculation(*command, args.subspan(1), options.json, out, err);
}

}  // namespace

int RunCommandLine(std::span<const std::string_view> args, std::istream& in, std::ostream& out, std::ostream& err) {
    int status = kExitCompleted;
    try {
        status = Run(args, in, out, err);
    } catch (const UsageError& error) {
        err << "parvek-calc: " << error.what() << '\n' << kUsage << std::flush;
        return kExitUsage;
    }
    // Results that never arrived must not look like a completed run.
    if (!out.flush()) {
        err << "parvek-calc: the results could not be written\n" << std::flush;
        return kExitOutputError;
    }
    return status;
}

}  // namespace cli

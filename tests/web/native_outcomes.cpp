// The differential tests' random inputs with what the native engine makes of them, one JSON line a
// case: {"command": ..., "mark": ..., "values": [...], "outcome": {...}}, the outcome as
// parvek-calc --json prints it. Usage: native_outcomes CASES SEED
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "outcome/calculation_command.h"
#include "outcome/calculation_run.h"
#include "calc/decimal_mark.h"
#include "outcome/json_text.h"
#include "outcome/outcome_report.h"
#include "tests/differential/random_calculation_inputs.h"
#include "tests/differential/random_number_texts.h"

namespace {

// Ties the calculation that random inputs are drawn for to the name its command is looked up by.
// Both must mean the same calculation, or the values would be drawn for another one.
struct Named {
    differential::Calculation calculation;
    std::string_view command;
};

constexpr std::array<Named, 4> kCalculations{{
    {differential::Calculation::VasByAddedMass, "vas-mass"},
    {differential::Calculation::Rx, "rx"},
    {differential::Calculation::QFactors, "q"},
    {differential::Calculation::VasByBoxVolume, "vas-box"},
}};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: native_outcomes CASES SEED\n", stderr);
        return 2;
    }
    const long long cases = std::atoll(argv[1]);
    // One generator serves the whole run, so each case depends on the draws before it. Changing
    // the order or number of draws changes the later cases for the same seed.
    differential::RandomNumberTexts random(std::strtoull(argv[2], nullptr, 10));
    std::string line;
    for (long long i = 0; i < cases; ++i) {
        // The calculations take turns: cases 0 to 3 use each entry once, and case 4 is "vas-mass"
        // again.
        const Named& named = kCalculations[static_cast<std::size_t>(i % kCalculations.size())];
        const outcome::CalculationCommand& command = *outcome::FindCalculationCommand(named.command);
        const char mark = random.Mark();
        // The engine reads numbers with the mark loaded here, so it must be the one the texts are
        // written with, and be loaded before the run.
        calc::LoadDecimalMark(std::string_view(&mark, 1));
        const differential::FieldTexts texts = differential::RandomCalculationInputs(random, named.calculation, mark);

        // Holds views into texts, in the order of the command's inputs, so texts must outlive the
        // run and the writing of the line.
        std::vector<std::string_view> values;
        for (const outcome::InputKey& input : command.inputs)
            values.push_back(texts[static_cast<std::size_t>(input.field)]);
        outcome::CalculationRun run(command);
        const outcome::Outcome& outcome = run.Run(values);

        line = "{\"command\": ";
        outcome::AppendJsonString(line, command.name);
        line += ", \"mark\": ";
        outcome::AppendJsonString(line, std::string_view(&mark, 1));
        line += ", \"values\": [";
        for (std::size_t v = 0; v < values.size(); ++v) {
            if (v > 0) line += ", ";
            outcome::AppendJsonString(line, values[v]);
        }
        line += "], \"outcome\": ";
        outcome::AppendOutcomeJson(line, outcome);
        // The closing brace of the case replaces the last character that AppendOutcomeJson wrote,
        // and the line break follows it.
        line.back() = '}';
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    // Flushes here so that a failure to write the buffered lines shows in the exit status.
    return std::fflush(stdout) == 0 ? 0 : 1;
}

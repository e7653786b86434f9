#include "curve_run.h"

#include <array>

#include "calculation_command.h"
#include "calculation_run.h"
#include "json_object.h"
#include "json_text.h"
#include "outcome_report.h"

namespace outcome {

std::string_view CurveStatusName(CurveEnd end) {
    switch (end) {
    case CurveEnd::Completed: return "completed";
    case CurveEnd::CurveError: return "curve_error";
    case CurveEnd::InputError: return "input_error";
    case CurveEnd::EmptyValue: return "empty_value";
    case CurveEnd::Fault: return "fault";
    }
    return {};
}

namespace {
// Runs the command on the values and adds what it wrote; false when it did not complete, with the
// run's end, message and fault taken over.
bool RunEngine(std::string_view commandName, std::span<const std::string_view> values, CurveRunOutcome& run) {
    const CalculationCommand& command = *FindCalculationCommand(commandName);
    CalculationRun engine(command);
    const RunOutcome& ended = engine.Run(values);
    for (const auto& [result, text] : ended.written) run.written.emplace_back(command.results[result].key, text);
    switch (ended.end) {
    case RunEnd::Completed: return true;
    case RunEnd::InputError: run.end = CurveEnd::InputError; break;
    case RunEnd::EmptyValue: run.end = CurveEnd::EmptyValue; break;
    case RunEnd::Fault: run.end = CurveEnd::Fault; break;
    }
    run.message = ended.message;
    run.faultClass = ended.faultClass;
    return false;
}
}  // namespace

CurveRunOutcome RunCurve(std::string_view bytes, std::optional<std::string_view> reText) {
    CurveRunOutcome run;
    try {
        run.reading = ReadResonance(bytes);
        run.written.emplace_back("Fs", run.reading->fs);
        run.written.emplace_back("Rmax", run.reading->rmax);
        if (!reText) return run;
        // An Re that is a number and yet no resistance below Rmax is the reading's error, as the
        // window's drop reports it; any other error in Re is the Rx button's.
        const std::optional<double> re = FieldValue(*reText);
        if (re) ReadBandwidth(*run.reading, *re);
        const std::array<std::string_view, 2> rxValues{run.reading->rmax, *reText};
        if (!RunEngine("rx", rxValues, run)) return run;
    } catch (const curve::CurveError& error) {
        run.end = CurveEnd::CurveError;
        run.message = error.what();
        run.line = error.line();
        return run;
    }
    const CurveReading& reading = *run.reading;
    run.written.emplace_back("F1", *reading.f1);
    run.written.emplace_back("F2", *reading.f2);
    const std::array<std::string_view, 5> qValues{reading.rmax, *reText, reading.fs, *reading.f1, *reading.f2};
    if (!RunEngine("q", qValues, run)) return run;
    run.written.emplace_back("symmetry", *reading.symmetry);
    if (reading.asymmetric) run.warning = AsymmetryWarning(reading);
    return run;
}

void AppendCurveLines(std::string& out, const CurveRunOutcome& run) {
    for (const auto& [key, text] : run.written) AppendResultLine(out, key, text);
}

void AppendCurveJsonMembers(std::string& out, const CurveRunOutcome& run) {
    const std::string_view status = CurveStatusName(run.end);
    AppendJsonMember(out, "status");
    AppendJsonString(out, status);
    AppendJsonMember(out, "results");
    out += '{';
    for (const auto& [key, text] : run.written) AppendJsonResult(out, key, text);
    out += '}';
    if (!run.warning.empty()) {
        AppendJsonMember(out, "warning");
        AppendJsonString(out, run.warning);
    }
    switch (run.end) {
    case CurveEnd::Completed: break;
    case CurveEnd::CurveError:
        AppendJsonMember(out, status);
        out += '{';
        AppendJsonMember(out, "message");
        AppendJsonString(out, run.message);
        if (run.line != 0) {
            AppendJsonMember(out, "line");
            out += std::to_string(run.line);
        }
        out += '}';
        break;
    case CurveEnd::InputError: AppendJsonObject(out, status, {{"field", "Re"}, {"message", run.message}}); break;
    case CurveEnd::EmptyValue: AppendJsonObject(out, status, {{"field", "Re"}}); break;
    case CurveEnd::Fault: AppendJsonObject(out, status, {{"class", run.faultClass}, {"message", run.message}}); break;
    }
}

void AppendCurveJson(std::string& out, const CurveRunOutcome& run) {
    out += '{';
    AppendCurveJsonMembers(out, run);
    out += "}\n";
}

std::string CurveFailure(const CurveRunOutcome& run) {
    switch (run.end) {
    case CurveEnd::Completed: return {};
    case CurveEnd::CurveError: return run.message;
    case CurveEnd::InputError: return "Re: " + run.message;
    case CurveEnd::EmptyValue: return "no value for Re";
    case CurveEnd::Fault: return run.message;
    }
    return {};
}

}  // namespace outcome

// parvek-calc's curve command and the page's reading of a file, as one run: Fs and Rmax from the
// file, and with Re the engine's Rx, F1 and F2 from the file, the engine's Q factors on those texts
// and the peak's symmetry; reported as key<TAB>text lines or as one JSON object.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "curve_reading.h"

namespace outcome {

enum class CurveEnd {
    Completed,   // every result written
    CurveError,  // the file or its reading gives no answer; the message says why
    InputError,  // Re is no number; the message is the window's notice
    EmptyValue,  // Re is empty
    Fault,       // a floating-point fault of the engine
};

struct CurveRunOutcome {
    CurveEnd end = CurveEnd::Completed;
    std::vector<std::pair<std::string_view, std::string>> written;  // keys and texts, in order
    std::string message;                                            // why the run did not complete
    std::size_t line = 0;                                           // the file's line at fault, or 0
    std::string_view faultClass;                                    // EZeroDivide, EInvalidOp, EOverflow
    std::string warning;                                            // an asymmetric peak's warning line, else empty
    std::optional<CurveReading> reading;                            // what the file gave, for the plot
};

// Reads the file's bytes, with `reText` the text of Re as typed, in the current decimal mark.
CurveRunOutcome RunCurve(std::string_view bytes, std::optional<std::string_view> reText);

// How the run ended, as --json names it: "completed", "curve_error", "input_error", "empty_value"
// or "fault".
std::string_view CurveStatusName(CurveEnd end);

// One line "key<TAB>text" per result written.
void AppendCurveLines(std::string& out, const CurveRunOutcome& run);

// The members of the run's JSON object after what `out` holds: "status", "results" as the calculations
// write them, "warning" when the peak is asymmetric, and for a run that did not complete the member
// named by its status ({"message", "line"} for a curve error).
void AppendCurveJsonMembers(std::string& out, const CurveRunOutcome& run);

// One line with one JSON object holding the run's members.
void AppendCurveJson(std::string& out, const CurveRunOutcome& run);

// Why the run did not complete, as standard error says it (the reader's message, which names the
// file's line where one is at fault; "Re: Ошибка6x"); empty for a completed run.
std::string CurveFailure(const CurveRunOutcome& run);

}  // namespace outcome

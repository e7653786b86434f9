// How any run ended, as every twin reports it: a calculation of the window, a measurement file's
// reading: its status, the results in the order written, the error, the warnings and the plot.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace outcome {

enum class Status {
    Completed,   // every result written
    InputError,  // a value did not convert; the message is the window's notice
    EmptyValue,  // a value is empty; nothing was calculated from it
    Fault,       // a floating-point fault after the results written before it
    CurveError,  // a measurement file or its reading gives no answer; the message says why
    FileError,   // a measurement file could not be read at all
};

// How the run ended, as --json names it: "completed", "input_error", "empty_value", "fault",
// "curve_error", "file_error".
std::string_view StatusName(Status status);

struct Result {
    std::string_view key;  // a constant of the program: "Vas", "Fs"
    std::string text;      // as the window shows it
};

struct Error {
    std::string_view field = {};       // the value at fault (input error, empty value, a file in its place)
    std::string_view faultClass = {};  // a fault's class: EZeroDivide, EInvalidOp, EOverflow
    std::string file = {};             // the measurement file at fault, where a value named one
    std::string message = {};          // the notice, the fault report's text, or the reader's sentence
    std::size_t line = 0;              // the file's line at fault, or 0
};

struct Outcome {
    Status status = Status::Completed;
    std::vector<Result> results;
    Error error;                        // meaningful unless the run completed
    std::vector<std::string> warnings;  // each one sentence for the user, in the order found
    std::optional<std::string> plot;    // the reading's SVG, where one was asked for and the file gave it
};

// Why the run did not complete, as standard error and a batch's error column say it: "D: Ошибка1x",
// "no value for Re", the fault report's text, the reader's sentence; empty for a completed run.
std::string FailureText(const Outcome& outcome);

}  // namespace outcome

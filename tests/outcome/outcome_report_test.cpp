// The one walk of an outcome as parvek-calc prints it: the JSON object's members in their order for
// every status, the result lines, and the failure text of standard error and a batch's error column.
#include <gtest/gtest.h>

#include <string>

#include "calc/decimal_mark.h"
#include "outcome/outcome.h"
#include "outcome/outcome_report.h"

namespace {

// Each outcome gets the same two results whatever its status, so the tests show that a failed run
// still reports what it had, and one expected text serves all JSON cases.
outcome::Outcome Ended(outcome::Status status, outcome::Error error) {
    outcome::Outcome ended;
    ended.status = status;
    ended.results = {{"Fs", "42,00"}, {"Rmax", "68,173"}};
    ended.error = std::move(error);
    return ended;
}

// "text" keeps the comma as shown, while "value" is an unquoted number with a period and its
// trailing zeros, 42.00. This holds only with the comma loaded as the decimal mark.
constexpr std::string_view kResults =
    R"("results": {"Fs": {"text": "42,00", "value": 42.00}, "Rmax": {"text": "68,173", "value": 68.173}})";

TEST(OutcomeReport, JsonNamesTheStatusThenTheResultsThenWhatIsKnownOfTheError) {
    calc::LoadDecimalMark(",");
    using outcome::Status;
    struct JsonCase {
        const char* behaviour;
        outcome::Outcome outcome;
        // Starts with its own comma and space because it is joined straight onto the results; it
        // is empty when nothing follows them.
        std::string members;  // after the status and the results
    };
    outcome::Outcome warned = Ended(Status::Completed, {});
    warned.warnings = {"Пик несимметричен.", "Строка 12: выброс пропущен."};
    outcome::Outcome plotted = Ended(Status::CurveError, {.message = "Re должно быть меньше Rmax."});
    plotted.plot = "<svg/>";
    // Parts of the error that are not set leave no member behind, so an empty value has a field
    // but no message, and a line appears only where one was given. The two warnings become one
    // string, and the \n in the raw literal is the two-character JSON escape, not a line end.
    const JsonCase cases[] = {
        {"completed", Ended(Status::Completed, {}), ""},
        {"input error", Ended(Status::InputError, {.field = "Re", .message = "Ошибка6x"}),
         R"(, "input_error": {"field": "Re", "message": "Ошибка6x"})"},
        {"empty value", Ended(Status::EmptyValue, {.field = "Re"}), R"(, "empty_value": {"field": "Re"})"},
        {"fault", Ended(Status::Fault, {.faultClass = "EZeroDivide", .message = "Floating point division by zero."}),
         R"(, "fault": {"class": "EZeroDivide", "message": "Floating point division by zero."})"},
        {"a curve error at a line", Ended(Status::CurveError, {.message = "Строка 3: …", .line = 3}),
         R"(, "curve_error": {"message": "Строка 3: …", "line": 3})"},
        {"a curve error of the whole file has no line", Ended(Status::CurveError, {.message = "Нет пика."}),
         R"(, "curve_error": {"message": "Нет пика."})"},
        {"a file in the place of a value", Ended(Status::CurveError, {.field = "Fs", .file = "a.txt", .message = "Нет пика."}),
         R"(, "curve_error": {"field": "Fs", "file": "a.txt", "message": "Нет пика."})"},
        {"a file not read", Ended(Status::FileError, {.file = "a.zma", .message = "No such file or directory"}),
         R"(, "file_error": {"file": "a.zma", "message": "No such file or directory"})"},
        {"warnings, one a line", warned, R"(, "warning": "Пик несимметричен.\nСтрока 12: выброс пропущен.")"},
        {"the plot last", plotted, R"(, "curve_error": {"message": "Re должно быть меньше Rmax."}, "plot": "<svg/>")"},
    };
    for (const JsonCase& c : cases) {
        SCOPED_TRACE(c.behaviour);
        std::string json;
        outcome::AppendOutcomeJson(json, c.outcome);
        // The name comes from StatusName, so this table checks where the status stands and not how
        // each one is spelled.
        const std::string status(outcome::StatusName(c.outcome.status));
        EXPECT_EQ(json, "{\"status\": \"" + status + "\", " + std::string(kResults) + c.members + "}\n");
    }
}

TEST(OutcomeReport, LinesHoldTheResultsOnly) {
    outcome::Outcome ended = Ended(outcome::Status::InputError, {.field = "Re", .message = "Ошибка6x"});
    // The error and the warning are set here to show that neither reaches the tab-separated lines.
    ended.warnings = {"Пик несимметричен."};
    std::string lines;
    outcome::AppendResultLines(lines, ended);
    EXPECT_EQ(lines, "Fs\t42,00\nRmax\t68,173\n");
}

TEST(OutcomeReport, FailureTextNamesTheValueOrTheFile) {
    using outcome::Status;
    struct FailureCase {
        outcome::Outcome outcome;
        std::string text;
    };
    // A file takes precedence over a field: with both Fm and m.zma set, the text starts with the
    // file. An input error is prefixed by its field, and an empty value, which carries no message,
    // gets a sentence built from the field. A fault gives its message without the class, and a
    // completed run gives an empty text.
    const FailureCase cases[] = {
        {Ended(Status::Completed, {}), ""},
        {Ended(Status::InputError, {.field = "D", .message = "Ошибка1x"}), "D: Ошибка1x"},
        {Ended(Status::EmptyValue, {.field = "Re"}), "no value for Re"},
        {Ended(Status::Fault, {.faultClass = "EOverflow", .message = "Floating point overflow."}),
         "Floating point overflow."},
        {Ended(Status::CurveError, {.message = "Нет пика."}), "Нет пика."},
        {Ended(Status::CurveError, {.field = "Fm", .file = "m.zma", .message = "Нет пика."}), "m.zma: Нет пика."},
        {Ended(Status::FileError, {.file = "m.zma", .message = "Permission denied"}), "m.zma: Permission denied"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(outcome::StatusName(c.outcome.status));
        EXPECT_EQ(outcome::FailureText(c.outcome), c.text);
    }
}

}  // namespace

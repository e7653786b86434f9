// The engine's C entry points for JavaScript (engine_api.js wraps them): one calculation as the
// members of the object parvek-calc --json prints, handed over as a table rather than a JSON text,
// and the mark the window takes from a locale's separator.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/decimal_mark.h"
#include "outcome/calculation_call.h"
#include "outcome/json_number.h"
#include "outcome/outcome_report.h"

namespace {

// One member of the outcome object, in the order parvek-calc --json writes them: one that opens an
// object (ended by a Close), a text, or a result, {"text": its text, "value": its number}, the number
// given as its JSON text ("null", "1.5E-5"), which JavaScript reads faster than the engine's strtod
// on its software long double. Names are the program's own constant texts, which JavaScript may
// keep by their address; texts live until the next run.
enum class MemberKind : std::uint32_t { Open, Close, Text, Result };

struct Member {
    MemberKind kind;
    const char* name;
    std::uint32_t nameLength;
    const char* text;
    std::uint32_t textLength;
    const char* number;
    std::uint32_t numberLength;
};
// engine_api.js reads the members as seven 32-bit words.
static_assert(sizeof(Member) == 28 && offsetof(Member, number) == 20);

// The last call's members, or the error text of a call that could not run; the last mark asked for.
std::vector<Member> members;
std::string error;
std::string mark;
// The JSON texts of the numbers among the members; a deque keeps each in place as more are added.
std::deque<std::string> numberTexts;
// The run whose texts the members point into, kept until the next call.
std::optional<outcome::CallOutcome> lastCall;

Member Named(MemberKind kind, std::string_view name) {
    return {kind, name.data(), static_cast<std::uint32_t>(name.size()), nullptr, 0, nullptr, 0};
}

void AddText(std::string_view name, std::string_view text) {
    Member member = Named(MemberKind::Text, name);
    member.text = text.data();
    member.textLength = static_cast<std::uint32_t>(text.size());
    members.push_back(member);
}

// A result's text with its number as --json writes it.
void AddResult(std::string_view key, std::string_view text) {
    std::string& number = numberTexts.emplace_back();
    outcome::AppendJsonNumber(number, text, calc::DecimalMark());
    Member member = Named(MemberKind::Result, key);
    member.text = text.data();
    member.textLength = static_cast<std::uint32_t>(text.size());
    member.number = number.data();
    member.numberLength = static_cast<std::uint32_t>(number.size());
    members.push_back(member);
}

// The members of outcome::AppendOutcomeJsonMembers, in its order.
void AddOutcomeMembers(const outcome::CalculationCommand& command, const outcome::RunOutcome& run) {
    const std::string_view status = outcome::StatusName(run.end);
    AddText("status", status);
    members.push_back(Named(MemberKind::Open, "results"));
    for (const auto& [result, text] : run.written) AddResult(command.results[result].key, text);
    members.push_back(Named(MemberKind::Close, {}));
    if (run.end == outcome::RunEnd::Completed) return;
    members.push_back(Named(MemberKind::Open, status));
    const std::string_view field = command.inputs[run.input].key;
    switch (run.end) {
    case outcome::RunEnd::Completed: break;
    case outcome::RunEnd::InputError:
        AddText("field", field);
        AddText("message", run.message);
        break;
    case outcome::RunEnd::Fault:
        AddText("class", run.faultClass);
        AddText("message", run.message);
        break;
    case outcome::RunEnd::EmptyValue: AddText("field", field); break;
    }
    members.push_back(Named(MemberKind::Close, {}));
}

}  // namespace

extern "C" {

// Runs a command on its value texts with a decimal mark and returns the number of members of its
// outcome (parvek_members gives them), or -1 when the call itself is wrong (no such command, a wrong
// count, a mark that cannot be one); parvek_last_error then says why. texts[i] has lengths[i] bytes
// of UTF-8, NULs included: the command, the mark, then the count - 2 values.
int parvek_calculate(const char* const* texts, const std::size_t* lengths, int count) {
    members.clear();
    if (count < 2) {
        error = "a command and a mark are needed";
        return -1;
    }
    std::vector<std::string_view> values;
    for (int i = 2; i < count; ++i) values.emplace_back(texts[i], lengths[i]);
    try {
        lastCall.reset();
        lastCall.emplace(outcome::RunCall({texts[0], lengths[0]}, values, std::string_view(texts[1], lengths[1])));
    } catch (const outcome::CallError& callError) {
        error = callError.what();
        return -1;
    }
    numberTexts.clear();
    AddOutcomeMembers(lastCall->command, lastCall->run);
    return static_cast<int>(members.size());
}

const Member* parvek_members() { return members.data(); }

const char* parvek_last_error() { return error.c_str(); }

const char* parvek_decimal_mark(const char* separator) {
    calc::LoadDecimalMark(separator);
    mark = calc::DecimalMark();
    return mark.c_str();
}

}  // extern "C"

// The engine's C entry points for JavaScript (engine_api.js wraps them): one calculation, or the
// reading of a measurement file with its plot, as the members of the object parvek-calc --json
// prints, handed over as a table rather than a JSON text, and the mark the window takes from a
// locale's separator.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/decimal_mark.h"
#include "curve/impedance_file.h"
#include "outcome/calculation_call.h"
#include "outcome/curve_run.h"
#include "outcome/json_number.h"
#include "outcome/outcome_report.h"
#include "plot/curve_plot.h"

namespace {

// One member of the outcome object, in the order parvek-calc --json writes them: one that opens an
// object (ended by a Close), a text, a whole number (its digits as the number's text), or a result,
// {"text": its text, "value": its number}, the number given as its JSON text ("null", "1.5E-5"), which JavaScript reads
// faster than the engine's strtod on its software long double. Names are the program's own constant texts, which
// JavaScript may keep by their address. Texts are parts of memberTexts, from start to end in UTF-16 units, so that
// JavaScript decodes them all at once and cuts them apart.
enum class MemberKind : std::uint32_t { Open, Close, Text, Result, Number };

struct Member {
    MemberKind kind;
    const char* name;
    std::uint32_t nameLength;
    std::uint32_t textStart;
    std::uint32_t textEnd;
    std::uint32_t numberStart;
    std::uint32_t numberEnd;
};
// engine_api.js reads the members as seven 32-bit words.
static_assert(sizeof(Member) == 28 && offsetof(Member, numberEnd) == 24);

// The last call's members with their texts, or the error text of a call that could not run; the
// last mark asked for.
std::vector<Member> members;
std::string memberTexts;
std::uint32_t memberTextUnits = 0;
std::string error;
std::string mark;

Member Named(MemberKind kind, std::string_view name) {
    return {kind, name.data(), static_cast<std::uint32_t>(name.size()), 0, 0, 0, 0};
}

// Appends the text to memberTexts and returns where it ends in UTF-16 units. The texts are
// well-formed UTF-8: the caller's, which JavaScript encoded, and the engine's own.
std::uint32_t AppendMemberText(std::string_view text) {
    memberTexts += text;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte & 0xC0) != 0x80) ++memberTextUnits;  // the first byte of a character
        if (byte >= 0xF0) ++memberTextUnits;           // beyond 16 bits: a surrogate pair
    }
    return memberTextUnits;
}

void AddText(std::string_view name, std::string_view text) {
    Member member = Named(MemberKind::Text, name);
    member.textStart = memberTextUnits;
    member.textEnd = AppendMemberText(text);
    members.push_back(member);
}

// A result's text with its number as --json writes it, all ASCII.
void AddResult(std::string_view key, std::string_view text) {
    Member member = Named(MemberKind::Result, key);
    member.textStart = memberTextUnits;
    member.textEnd = AppendMemberText(text);
    const std::size_t numberStart = memberTexts.size();
    outcome::AppendJsonNumber(memberTexts, text, calc::DecimalMark());
    member.numberStart = memberTextUnits;
    memberTextUnits += static_cast<std::uint32_t>(memberTexts.size() - numberStart);
    member.numberEnd = memberTextUnits;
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

void AddNumber(std::string_view name, std::size_t number) {
    Member member = Named(MemberKind::Number, name);
    member.numberStart = memberTextUnits;
    member.numberEnd = AppendMemberText(std::to_string(number));
    members.push_back(member);
}

// The members of outcome::AppendCurveJsonMembers, in its order.
void AddCurveMembers(const outcome::CurveRunOutcome& run) {
    const std::string_view status = outcome::CurveStatusName(run.end);
    AddText("status", status);
    members.push_back(Named(MemberKind::Open, "results"));
    for (const auto& [key, text] : run.written) AddResult(key, text);
    members.push_back(Named(MemberKind::Close, {}));
    if (!run.warning.empty()) AddText("warning", run.warning);
    if (run.end == outcome::CurveEnd::Completed) return;
    members.push_back(Named(MemberKind::Open, status));
    switch (run.end) {
    case outcome::CurveEnd::Completed: break;
    case outcome::CurveEnd::CurveError:
        AddText("message", run.message);
        if (run.line != 0) AddNumber("line", run.line);
        break;
    case outcome::CurveEnd::InputError:
        AddText("field", "Re");
        AddText("message", run.message);
        break;
    case outcome::CurveEnd::EmptyValue: AddText("field", "Re"); break;
    case outcome::CurveEnd::Fault:
        AddText("class", run.faultClass);
        AddText("message", run.message);
        break;
    }
    members.push_back(Named(MemberKind::Close, {}));
}

}  // namespace

extern "C" {

// Runs a command on its value texts with a decimal mark and returns the number of members of its
// outcome (parvek_members and parvek_member_texts give them), or -1 when the call itself is wrong (no such command, a
// wrong count, a mark that cannot be one); parvek_last_error then says why. texts[i] has lengths[i] bytes of UTF-8,
// NULs included: the command, the mark, then the count - 2 values.
int parvek_calculate(const char* const* texts, const std::size_t* lengths, int count) {
    members.clear();
    if (count < 2) {
        error = "a command and a mark are needed";
        return -1;
    }
    std::vector<std::string_view> values;
    for (int i = 2; i < count; ++i) values.emplace_back(texts[i], lengths[i]);
    try {
        const outcome::CallOutcome call =
            outcome::RunCall({texts[0], lengths[0]}, values, std::string_view(texts[1], lengths[1]));
        memberTexts.clear();
        memberTextUnits = 0;
        AddOutcomeMembers(call.command, call.run);
    } catch (const outcome::CallError& callError) {
        error = callError.what();
        return -1;
    }
    return static_cast<int>(members.size());
}

// Reads a measurement file's `size` bytes and returns the number of members of the object
// parvek-calc --json curve prints, followed by "plot", the SVG of the reading where the file gave one,
// its ids starting with the plot id; or -1 for a mark that cannot be one (parvek_last_error says why).
// texts[i] has lengths[i] bytes of UTF-8: the mark, the plot id, then Re when count is 3.
int parvek_read_curve(const char* bytes, std::size_t size, const char* const* texts, const std::size_t* lengths,
                      int count) {
    members.clear();
    if (count < 2) {
        error = "a mark and a plot id are needed";
        return -1;
    }
    try {
        outcome::LoadCallerDecimalMark({texts[0], lengths[0]});
    } catch (const outcome::CallError& callError) {
        error = callError.what();
        return -1;
    }
    std::optional<std::string_view> re;
    if (count > 2) re = std::string_view(texts[2], lengths[2]);
    const outcome::CurveRunOutcome run = outcome::RunCurve({bytes, size}, re);
    memberTexts.clear();
    memberTextUnits = 0;
    AddCurveMembers(run);
    if (run.reading) {
        AddText("plot", plot::CurvePlotSvg(run.reading->curve, run.reading->found, calc::DecimalMark(),
                                            {texts[1], lengths[1]}));
    }
    return static_cast<int>(members.size());
}

// The largest file the reader reads; one byte more is enough for it to refuse a larger one.
std::size_t parvek_curve_file_limit() { return curve::kMaxImpedanceFileBytes; }

const Member* parvek_members() { return members.data(); }

// The texts of the last call's members, and their length in bytes.
const char* parvek_member_texts() { return memberTexts.data(); }
std::size_t parvek_member_texts_size() { return memberTexts.size(); }

const char* parvek_last_error() { return error.c_str(); }

const char* parvek_decimal_mark(const char* separator) {
    calc::LoadDecimalMark(separator);
    mark = calc::DecimalMark();
    return mark.c_str();
}

}  // extern "C"

// The engine's C entry points for JavaScript (engine_api.js wraps them): one calculation, the
// reading of a measurement file with its plot, or a driver's datasheet from its files, as the members
// of the object parvek-calc --json prints, handed over as a table rather than a JSON text, and the
// mark the window takes from a locale's separator.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/decimal_mark.h"
#include "outcome/calculation_call.h"
#include "outcome/curve_run.h"
#include "outcome/datasheet_run.h"
#include "outcome/json_number.h"
#include "outcome/json_object.h"
#include "outcome/json_text.h"
#include "outcome/outcome_walk.h"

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

void AddNumber(std::string_view name, std::size_t number) {
    Member member = Named(MemberKind::Number, name);
    member.numberStart = memberTextUnits;
    member.numberEnd = AppendMemberText(std::to_string(number));
    members.push_back(member);
}

// The outcome's members in the order parvek-calc --json writes them.
class MemberWriter final : public outcome::OutcomeWriter {
public:
    void Text(std::string_view name, std::string_view text) override { AddText(name, text); }
    void Number(std::string_view name, std::size_t number) override { AddNumber(name, number); }
    void Result(std::string_view key, std::string_view text) override { AddResult(key, text); }
    void Open(std::string_view name) override { members.push_back(Named(MemberKind::Open, name)); }
    void Close() override { members.push_back(Named(MemberKind::Close, {})); }
};

// The caller's decimal mark loaded as the current one; false, with the error text, for a mark that cannot be one.
bool LoadedMark(std::string_view callerMark) {
    try {
        outcome::LoadCallerDecimalMark(callerMark);
        return true;
    } catch (const outcome::CallError& callError) {
        error = callError.what();
        return false;
    }
}

// The texts of parvek_read_driver, in this order.
enum DriverText { kMark, kPlotId, kMassSource, kFreeAirName, kSecondName, kRe, kD, kSd, kMass, kVb, kMms, kDriverTexts };

// The way to the moving mass by the name engine_api.js gives it; none for a name it does not give.
std::optional<calc::MovingMassSource> MassSourceNamed(std::string_view name) {
    if (name.empty()) return calc::MovingMassSource::None;
    if (name == "added-mass") return calc::MovingMassSource::AddedMass;
    if (name == "box") return calc::MovingMassSource::BoxVolume;
    if (name == "known") return calc::MovingMassSource::Known;
    return std::nullopt;
}

int AddOutcomeMembers(const outcome::Outcome& run) {
    memberTexts.clear();
    memberTextUnits = 0;
    MemberWriter writer;
    outcome::WalkOutcome(run, writer);
    return static_cast<int>(members.size());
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
        return AddOutcomeMembers(
            outcome::RunCall({texts[0], lengths[0]}, values, std::string_view(texts[1], lengths[1])).run);
    } catch (const outcome::CallError& callError) {
        error = callError.what();
        return -1;
    }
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
    if (!LoadedMark({texts[0], lengths[0]})) return -1;
    std::optional<std::string_view> re;
    if (count > 2) re = std::string_view(texts[2], lengths[2]);
    return AddOutcomeMembers(outcome::RunCurve({bytes, size}, re, std::string_view(texts[1], lengths[1])));
}

// Runs the driver's datasheet on the free-air file's `freeAirSize` bytes and, where `second` is not null,
// the `secondSize` bytes of the file of its way to the moving mass (the loaded or the boxed curve), and
// returns the number of members of the object parvek-calc --json ts prints, followed by "plot", the
// SVG of the free-air reading where the file gave one, its ids starting with the plot id; or -1 for a
// mark that cannot be one or a way to the mass that is none (parvek_last_error says why). texts[i]
// has lengths[i] bytes of UTF-8, in the order of DriverText: the way is "" (none), "added-mass",
// "box" or "known"; a value is "" where not given.
int parvek_read_driver(const char* freeAir, std::size_t freeAirSize, const char* second, std::size_t secondSize,
                       const char* const* texts, const std::size_t* lengths, int count) {
    members.clear();
    if (count != kDriverTexts) {
        error = "a datasheet takes " + std::to_string(kDriverTexts) + " texts, not " + std::to_string(count);
        return -1;
    }
    const auto text = [&](DriverText at) { return std::string(texts[at], lengths[at]); };
    const std::optional<calc::MovingMassSource> massSource = MassSourceNamed(text(kMassSource));
    if (!massSource) {
        error = "no way to the moving mass is named " + text(kMassSource);
        return -1;
    }
    if (!LoadedMark({texts[kMark], lengths[kMark]})) return -1;
    const std::string freeAirName = text(kFreeAirName), secondName = text(kSecondName), plotId = text(kPlotId);
    outcome::DatasheetRequest request;
    request.freeAir = {freeAirName, {freeAir, freeAirSize}};
    request.re = text(kRe);
    request.d = text(kD);
    request.sd = text(kSd);
    request.massSource = *massSource;
    request.mass = text(kMass);
    request.vb = text(kVb);
    request.mms = text(kMms);
    if (second != nullptr) {
        const outcome::MeasurementFile file{secondName, {second, secondSize}};
        if (*massSource == calc::MovingMassSource::AddedMass) request.loaded = file;
        if (*massSource == calc::MovingMassSource::BoxVolume) request.boxed = file;
    }
    request.plotId = plotId;
    return AddOutcomeMembers(outcome::RunDatasheet(request));
}

// The largest file the reader reads; one byte more is enough for it to refuse a larger one.
std::size_t parvek_curve_file_limit() { return outcome::MeasurementFileLimit(); }

const Member* parvek_members() { return members.data(); }

// The texts of the last call's members, and their length in bytes.
const char* parvek_member_texts() { return memberTexts.data(); }
std::size_t parvek_member_texts_size() { return memberTexts.size(); }

const char* parvek_last_error() { return error.c_str(); }

// The calculations as the page binds them to its fields, one JSON object: for each command, its
// inputs and its results, each key with the name of its field ({"rx": {"inputs": {"Rmax": "Edit5",
// ...}, "results": {"Rx": "Panel6"}}, ...}), in the order of the values the command takes.
const char* parvek_command_table() {
    static const std::string table = [] {
        std::string json = "{";
        const auto fields = [&](std::string_view name, auto keys, std::string_view stem) {
            outcome::AppendJsonMember(json, name);
            json += '{';
            for (const auto& key : keys) {
                outcome::AppendJsonMember(json, key.key);
                outcome::AppendJsonString(json, std::string(stem) + std::to_string(static_cast<int>(key.field) + 1));
            }
            json += '}';
        };
        for (const outcome::CalculationCommand& command : outcome::CalculationCommands()) {
            outcome::AppendJsonMember(json, command.name);
            json += '{';
            fields("inputs", command.inputs, "Edit");
            fields("results", command.results, "Panel");
            json += '}';
        }
        return json + '}';
    }();
    return table.c_str();
}

const char* parvek_decimal_mark(const char* separator) {
    calc::LoadDecimalMark(separator);
    mark = calc::DecimalMark();
    return mark.c_str();
}

}  // extern "C"

/*
 * Prints an outcome by handing WalkOutcome a small writer that appends to the caller's string. The
 * walk sets the order of the members, and the writer decides what each looks like, or whether it
 * appears at all.
 */
#include "outcome_report.h"

#include "json_object.h"
#include "json_text.h"
#include "outcome_walk.h"

namespace outcome {

namespace {
// Keeps no nesting state: AppendJsonMember sees from the last character whether a comma is due.
// After Open that is the brace, so the first member gets none; after Close it is the closing
// brace, so the next one does.
class JsonWriter final : public OutcomeWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    void Text(std::string_view name, std::string_view text) override {
        AppendJsonMember(out_, name);
        AppendJsonString(out_, text);
    }
    void Number(std::string_view name, std::size_t number) override {
        AppendJsonMember(out_, name);
        out_ += std::to_string(number);
    }
    void Result(std::string_view key, std::string_view text) override { AppendJsonResult(out_, key, text); }
    void Open(std::string_view name) override {
        AppendJsonMember(out_, name);
        out_ += '{';
    }
    void Close() override { out_ += '}'; }

private:
    // A reference, so the string must outlive the writer.
    std::string& out_;
};

// Only the results, a line each.
class LinesWriter final : public OutcomeWriter {
public:
    explicit LinesWriter(std::string& out) : out_(out) {}

    void Text(std::string_view, std::string_view) override {}
    void Number(std::string_view, std::size_t) override {}
    void Result(std::string_view key, std::string_view text) override { AppendResultLine(out_, key, text); }
    void Open(std::string_view) override {}
    void Close() override {}

private:
    std::string& out_;
};
}  // namespace

void AppendResultLine(std::string& out, std::string_view key, std::string_view text) {
    out += key;
    out += '\t';
    out += text;
    out += '\n';
}

void AppendResultLines(std::string& out, const Outcome& outcome) {
    LinesWriter writer(out);
    WalkOutcome(outcome, writer);
}

void AppendOutcomeJsonMembers(std::string& out, const Outcome& outcome) {
    JsonWriter writer(out);
    WalkOutcome(outcome, writer);
}

void AppendOutcomeJson(std::string& out, const Outcome& outcome) {
    out += '{';
    AppendOutcomeJsonMembers(out, outcome);
    // This is the only line break in the object, since AppendJsonString escapes those inside
    // texts.
    out += "}\n";
}

}  // namespace outcome

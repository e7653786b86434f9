#include "column_names.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace curve {

namespace {

// Names beyond this many columns, or this far into the line, are not looked at.
constexpr std::size_t kMaxNamedColumns = 64;
constexpr std::size_t kMaxHeaderBytes = 4096;

// None: an empty field; Other: a name not known.
enum class Role { None, Other, Frequency, Magnitude, Phase, Real, Imaginary };

struct Name {
    std::string_view word;  // lower case
    Role role;
    int frequencyScale = 0;
    bool radians = false;
};

constexpr Name kNames[] = {
    {"f", Role::Frequency},
    {"freq", Role::Frequency},
    {"frequency", Role::Frequency},
    {"hz", Role::Frequency},
    {"khz", Role::Frequency, 3},
    {"mhz", Role::Frequency, 6},
    {"z", Role::Magnitude},
    {"|z|", Role::Magnitude},
    {"mag", Role::Magnitude},
    {"magnitude", Role::Magnitude},
    {"impedance", Role::Magnitude},
    {"z_abs", Role::Magnitude},
    // A column named by its unit alone, as in "Hz Ohm Deg".
    {"ohm", Role::Magnitude},
    {"ohms", Role::Magnitude},
    {"phase", Role::Phase},
    {"ang", Role::Phase},
    {"angle", Role::Phase},
    {"deg", Role::Phase},
    {"degree", Role::Phase},
    {"degrees", Role::Phase},
    {"z_deg", Role::Phase},
    {"rad", Role::Phase, 0, true},
    {"radian", Role::Phase, 0, true},
    {"radians", Role::Phase, 0, true},
    {"z_rad", Role::Phase, 0, true},
    {"re", Role::Real},
    {"real", Role::Real},
    {"rs", Role::Real},
    {"r", Role::Real},
    {"im", Role::Imaginary},
    {"imag", Role::Imaginary},
    {"imaginary", Role::Imaginary},
    {"xs", Role::Imaginary},
    {"x", Role::Imaginary},
};

// Words that only say the quantity is the impedance: in "Impedance Phase" or "Z Re" the word after
// them names the column.
constexpr std::string_view kQualifierWords[] = {"z", "|z|", "impedance"};

// The power of ten of a frequency unit word, or none for another word.
std::optional<int> FrequencyUnitScale(std::string_view word) {
    if (word == "hz") return 0;
    if (word == "khz") return 3;
    if (word == "mhz") return 6;
    return std::nullopt;
}

// Whether a phase unit word names radians, or none for another word.
std::optional<bool> PhaseUnitRadians(std::string_view word) {
    if (word == "rad" || word == "radian" || word == "radians") return true;
    if (word == "deg" || word == "degree" || word == "degrees" || word == "\xC2\xB0") return false;
    return std::nullopt;
}

bool IsImpedanceUnit(std::string_view word) { return word == "ohm" || word == "ohms" || word == "\xCE\xA9"; }

bool IsUnit(std::string_view word) {
    return FrequencyUnitScale(word) || PhaseUnitRadians(word) || IsImpedanceUnit(word);
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Blanks, brackets, quotes and the marks that set a unit apart end a word; "|" and "_" belong to
// names such as "|Z|" and "Z_abs".
bool EndsWord(char c) {
    return IsBlank(c) || std::string_view("()[]{}<>\"',;:/=.-*").find(c) != std::string_view::npos;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

std::vector<std::string> Words(std::string_view field) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < field.size()) {
        while (i < field.size() && EndsWord(field[i])) ++i;
        const std::size_t start = i;
        while (i < field.size() && !EndsWord(field[i])) ++i;
        if (i > start) words.push_back(Lower(field.substr(start, i - start)));
    }
    return words;
}

const Name* NameOf(std::string_view word) {
    for (const Name& name : kNames)
        if (name.word == word) return &name;
    return nullptr;
}

bool IsQualifier(std::string_view word) {
    return std::find(std::begin(kQualifierWords), std::end(kQualifierWords), word) != std::end(kQualifierWords);
}

bool NamesPart(const Name* name) {
    return name != nullptr && (name->role == Role::Phase || name->role == Role::Real || name->role == Role::Imaginary);
}

struct Column {
    Role role = Role::None;
    int frequencyScale = 0;
    bool radians = false;
};

Column ColumnOf(const Name& name) { return {name.role, name.frequencyScale, name.radians}; }

// The column a header field names: by its first word, or by the word after an impedance qualifier;
// later unit words set the frequency's scale or the phase's unit.
Column ClassifyField(std::string_view field) {
    const std::vector<std::string> words = Words(field);
    if (words.empty()) return {};
    const Name* first = NameOf(words[0]);
    if (first == nullptr) return {Role::Other};
    Column column = ColumnOf(*first);
    const bool qualified = IsQualifier(words[0]);
    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (qualified && column.role == Role::Magnitude && !IsUnit(word) && NamesPart(NameOf(word))) {
            column = ColumnOf(*NameOf(word));
        } else if (column.role == Role::Frequency && FrequencyUnitScale(word)) {
            column.frequencyScale = *FrequencyUnitScale(word);
        } else if (column.role == Role::Phase && PhaseUnitRadians(word)) {
            column.radians = *PhaseUnitRadians(word);
        }
    }
    return column;
}

std::vector<std::string_view> SplitAt(std::string_view header, char separator) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = header.find(separator, start);
        std::string_view field = header.substr(start, end == std::string_view::npos ? end : end - start);
        while (!field.empty() && IsBlank(field.front())) field.remove_prefix(1);
        while (!field.empty() && IsBlank(field.back())) field.remove_suffix(1);
        fields.push_back(field);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (fields.size() > 1 && fields.back().empty()) fields.pop_back();  // a separator that ends the line
    return fields;
}

// How many brackets are open after the text, `depth` being open before it.
int BracketDepth(std::string_view text, int depth) {
    for (const char c : text) {
        if (c == '(' || c == '[') ++depth;
        if ((c == ')' || c == ']') && depth > 0) --depth;
    }
    return depth;
}

// Whether a unit word standing apart belongs to the column named before it.
bool UnitFits(std::string_view word, Role role) {
    switch (role) {
    case Role::Frequency: return FrequencyUnitScale(word).has_value();
    case Role::Magnitude:
    case Role::Real:
    case Role::Imaginary: return IsImpedanceUnit(word);
    case Role::Phase: return PhaseUnitRadians(word).has_value();
    case Role::None:
    case Role::Other: return false;
    }
    return false;
}

// Split at blanks, where a unit stands apart from its name: "Frequency (kHz)", "Phase [ deg ]" and
// "Frequency Hz" are one field each; with `joinQualified` also "Impedance Phase" (a lone "Z" before
// "Phase" is a column of its own too often for that).
std::vector<std::string_view> SplitAtBlanks(std::string_view header, bool joinQualified) {
    std::vector<std::string_view> fields;
    Role previousRole = Role::None;
    bool previousIsQualifier = false;
    int depth = 0;  // brackets the last field left open
    std::size_t i = 0;
    while (i < header.size()) {
        while (i < header.size() && IsBlank(header[i])) ++i;
        const std::size_t start = i;
        while (i < header.size() && !IsBlank(header[i])) ++i;
        if (i == start) break;
        const std::string_view token = header.substr(start, i - start);
        const std::vector<std::string> words = Words(token);
        const Name* name = words.empty() ? nullptr : NameOf(words[0]);
        const bool unit = words.size() == 1 && UnitFits(words[0], previousRole);
        const bool qualified = joinQualified && previousIsQualifier && name != nullptr && name->role != Role::Frequency;
        if (!fields.empty() && (token[0] == '(' || token[0] == '[' || depth > 0 || unit || qualified)) {
            const std::size_t previousStart = static_cast<std::size_t>(fields.back().data() - header.data());
            fields.back() = header.substr(previousStart, i - previousStart);
            if (qualified) previousRole = name->role;
            previousIsQualifier = false;
            depth = BracketDepth(token, depth);
        } else {
            fields.push_back(token);
            previousRole = ClassifyField(token).role;
            previousIsQualifier = words.size() == 1 && words[0] == "impedance";
            depth = BracketDepth(token, 0);
        }
    }
    return fields;
}

// The header's fields as the first of these splits that gives as many fields as a data line has,
// else as the first: at the data lines' separator, at the others the header holds, at blanks.
std::vector<std::string_view> SplitHeader(std::string_view header, FieldSeparator separator, std::size_t dataFields) {
    std::vector<std::vector<std::string_view>> splits;
    const auto splitAt = [&](char candidate) {
        if (header.find(candidate) != std::string_view::npos) splits.push_back(SplitAt(header, candidate));
    };
    if (separator == FieldSeparator::Semicolons) splitAt(';');
    if (separator == FieldSeparator::Commas) splitAt(',');
    if (separator == FieldSeparator::Tabs) splitAt('\t');
    if (separator == FieldSeparator::Spaces) splits.push_back(SplitAtBlanks(header, false));
    for (const char candidate : {';', ',', '\t'}) splitAt(candidate);
    splits.push_back(SplitAtBlanks(header, false));
    splits.push_back(SplitAtBlanks(header, true));
    for (const auto& split : splits)
        if (split.size() == dataFields) return split;
    return splits.front();
}

}  // namespace

std::optional<ColumnLayout> ColumnsNamed(std::string_view header, FieldSeparator separator, std::size_t dataFields) {
    const std::vector<std::string_view> fields = SplitHeader(header.substr(0, kMaxHeaderBytes), separator, dataFields);
    std::vector<Column> columns;
    for (std::size_t i = 0; i < fields.size() && i < kMaxNamedColumns; ++i) columns.push_back(ClassifyField(fields[i]));
    const auto isKnown = [](const Column& column) { return column.role > Role::Other; };
    const auto knownAt = [&](std::size_t place) { return place < columns.size() && isKnown(columns[place]); };
    const auto first = [&](Role role) {
        const auto found =
            std::find_if(columns.begin(), columns.end(), [&](const Column& c) { return c.role == role; });
        return found == columns.end() ? kNoColumn : static_cast<std::size_t>(found - columns.begin());
    };
    const std::size_t frequency = first(Role::Frequency);
    const std::size_t magnitude = first(Role::Magnitude);
    const std::size_t phase = first(Role::Phase);
    const std::size_t real = first(Role::Real);
    const std::size_t imaginary = first(Role::Imaginary);
    const bool pair = real != kNoColumn && imaginary != kNoColumn;

    // A title, or names in a language not known.
    if (std::none_of(columns.begin(), columns.end(), isKnown) || (frequency == kNoColumn && knownAt(0)))
        return ColumnLayout();
    ColumnLayout layout;
    if (frequency != kNoColumn) {
        if (magnitude == kNoColumn && !pair) return std::nullopt;
        layout.frequency = frequency;
        layout.frequencyScale = columns[frequency].frequencyScale;
    }
    if (pair && (magnitude == kNoColumn || phase == kNoColumn)) {
        layout.complex = true;
        layout.magnitude = real;
        layout.phase = imaginary;
        return layout;
    }
    if (magnitude != kNoColumn) layout.magnitude = magnitude;
    else if (knownAt(1)) return ColumnLayout();
    if (phase != kNoColumn) {
        layout.phase = phase;
        layout.radians = columns[phase].radians;
    } else if (2 < columns.size() && columns[2].role != Role::None) {
        // A column of another name in the phase's place, such as a coherence, is no phase.
        layout.phase = kNoColumn;
    }
    return layout;
}

}  // namespace curve

#include "impedance_file.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "calc/utf16_text.h"
#include "column_names.h"
#include "complex_impedance.h"
#include "number_reading.h"

namespace curve {

namespace {

constexpr std::size_t kMinPoints = 3;  // the peak and a neighbour on each side

// The most of a header quoted in a message.
constexpr std::size_t kQuotedHeaderBytes = 60;

std::string LinePrefix(std::size_t line) { return "Строка " + std::to_string(line) + ": "; }

// UTF-16 without a byte-order mark, as some programs save it: an even size, and in the first line
// (its line end included) a zero in every unit's high byte and in no low byte.
std::optional<calc::Utf16Order> UnmarkedUtf16Order(std::string_view bytes) {
    if (bytes.size() < 2 || bytes.size() % 2 != 0 || (bytes[0] == 0) == (bytes[1] == 0)) return std::nullopt;
    const bool little = bytes[1] == 0;
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const char low = bytes[little ? i : i + 1];
        const char high = bytes[little ? i + 1 : i];
        if (high != 0 || low == 0) return std::nullopt;
        if (low == '\n' || low == '\r') break;
    }
    return little ? calc::Utf16Order::LittleEndian : calc::Utf16Order::BigEndian;
}

// Control characters other than blanks and line ends appear in binary files, never in text ones.
bool LooksBinary(std::string_view text) {
    const auto control = [](char c) -> unsigned {
        const unsigned u = static_cast<unsigned char>(c);
        return static_cast<unsigned>(u < '\t') | static_cast<unsigned>(u - 0x0e < 0x20 - 0x0e);
    };
    // Blocks of a fixed length without an early exit, which the compiler turns into vector code.
    constexpr std::size_t kBlock = 64;
    std::size_t i = 0;
    for (; i + kBlock <= text.size(); i += kBlock) {
        unsigned found = 0;
        for (std::size_t k = 0; k < kBlock; ++k) found |= control(text[i + k]);
        if (found != 0) return true;
    }
    for (; i < text.size(); ++i)
        if (control(text[i])) return true;
    return false;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != b[i]) return false;
    return true;
}

// The start of a header for a message: whole UTF-8 characters, "…" where it was cut.
std::string Quoted(std::string_view header) {
    if (header.size() <= kQuotedHeaderBytes) return std::string(header);
    std::size_t end = kQuotedHeaderBytes;
    while (end > 0 && (static_cast<unsigned char>(header[end]) & 0xC0) == 0x80) --end;
    return std::string(header.substr(0, end)) + "…";
}

// How a data line's fields are separated: semicolons separate fields that may use a decimal comma;
// blanks do too, when the first two blank-separated fields read so; else commas separate fields with
// decimal points.
enum class Split { Blanks, Semicolons, Commas };

struct LineSplit {
    Split split;
    char mark;
};

// The field that starts at or after `i` in a line split at blanks, with `i` moved past it.
std::string_view NextBlankField(std::string_view line, std::size_t& i) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    return line.substr(start, i - start);
}

LineSplit SplitOf(std::string_view line) {
    if (line.find(';') != std::string_view::npos) return {Split::Semicolons, ','};
    if (line.find(',') == std::string_view::npos) return {Split::Blanks, '.'};
    std::size_t i = 0;
    const std::string_view first = NextBlankField(line, i);
    const std::string_view second = NextBlankField(line, i);
    if (!second.empty() && ReadWholeNumber(first, ',') && ReadWholeNumber(second, ',')) return {Split::Blanks, ','};
    return {Split::Commas, '.'};
}

// Calls take(index, field) for the line's fields in order while it returns true. A separator that
// ends the line starts no field.
template <typename Take>
void ForEachField(std::string_view line, Split split, Take&& take) {
    if (split == Split::Blanks) {
        std::size_t i = 0;
        for (std::size_t index = 0;; ++index) {
            const std::string_view field = NextBlankField(line, i);
            if (field.empty() || !take(index, field)) return;
        }
    }
    const char separator = split == Split::Semicolons ? ';' : ',';
    std::size_t start = 0;
    for (std::size_t index = 0;; ++index) {
        const std::size_t end = line.find(separator, start);
        const std::string_view field = Trimmed(line.substr(start, end == std::string_view::npos ? end : end - start));
        if (field.empty() && end == std::string_view::npos) return;
        if (!take(index, field) || end == std::string_view::npos) return;
        start = end + 1;
    }
}

bool IsComment(std::string_view line) {
    return line[0] == '*' || line[0] == '#' || line[0] == ';' || line[0] == '%' || line.substr(0, 2) == "//";
}

// Before the data, a line that begins as a number does (a digit, a sign, a point or comma before a
// digit) is the first data line; one that begins with nan or inf is too where a number follows, so
// that "Infinity Kappa 12.1" is a header and "inf 7 11" data. Any other line is a header.
bool BeginsData(std::string_view line) {
    std::string_view rest = line;
    if (rest[0] == '+' || rest[0] == '-') rest.remove_prefix(1);
    if (!rest.empty() && IsDigit(rest[0])) return true;
    if (rest.size() >= 2 && (rest[0] == '.' || rest[0] == ',') && IsDigit(rest[1])) return true;
    std::size_t letters = 0;
    while (letters < rest.size() && IsLetter(rest[letters])) ++letters;
    const std::string_view word = rest.substr(0, letters);
    if (!EqualsIgnoringCase(word, "nan") && !EqualsIgnoringCase(word, "inf") && !EqualsIgnoringCase(word, "infinity"))
        return false;
    const LineSplit split = SplitOf(line);
    bool numberFollows = false;
    ForEachField(line, split.split, [&](std::size_t index, std::string_view field) {
        if (index == 1) numberFollows = ReadWholeNumber(field, split.mark).has_value();
        return index < 1;
    });
    return numberFollows;
}

class Reader {
public:
    ImpedanceCurve Read(std::string_view text) {
        std::size_t lineNumber = 0;
        std::size_t start = 0;
        // The next CR, LF, semicolon and comma at or after `start`, each searched for again only once
        // passed, so that every byte is looked at once for each.
        std::size_t nextCr = text.find('\r');
        std::size_t nextLf = text.find('\n');
        std::size_t nextSemicolon = text.find(';');
        std::size_t nextComma = text.find(',');
        while (start < text.size()) {
            if (nextCr < start) nextCr = text.find('\r', start);
            if (nextLf < start) nextLf = text.find('\n', start);
            if (nextSemicolon < start) nextSemicolon = text.find(';', start);
            if (nextComma < start) nextComma = text.find(',', start);
            const std::size_t end = std::min({nextCr, nextLf, text.size()});
            ++lineNumber;
            ReadLine(Trimmed(text.substr(start, end - start)), nextSemicolon < end || nextComma < end, lineNumber);
            start = NextLineStart(text, end);
        }
        if (curve_.points.empty())
            throw CurveError("В файле нет строк с частотой и модулем импеданса; выберите файл измерения импеданса.");
        if (curve_.points.size() < kMinPoints)
            throw CurveError("В файле меньше трёх точек; измерьте кривую на большем числе частот.");
        return std::move(curve_);
    }

private:
    // A line ends at LF, CR LF or CR alone; CR CR LF, as a CR LF file written again in text mode
    // on Windows has it, is one line end too.
    static std::size_t NextLineStart(std::string_view text, std::size_t end) {
        if (end < text.size() && text[end] == '\r') {
            ++end;
            if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
        }
        if (end < text.size() && text[end] == '\n') ++end;
        return end;
    }

    // The columns the header names, once the first data line says how fields are separated.
    void BeginData(std::string_view line) {
        dataBegun_ = true;
        if (!header_.empty()) {
            const LineSplit split = SplitOf(line);
            std::size_t fields = 0;
            ForEachField(line, split.split, [&](std::size_t index, std::string_view) {
                fields = index + 1;
                return true;
            });
            const FieldSeparator separator = split.split == Split::Semicolons            ? FieldSeparator::Semicolons
                                             : split.split == Split::Commas              ? FieldSeparator::Commas
                                             : line.find('\t') != std::string_view::npos ? FieldSeparator::Tabs
                                                                                         : FieldSeparator::Spaces;
            const std::optional<ColumnLayout> layout = ColumnsNamed(header_, separator, fields);
            if (!layout)
                throw CurveError(LinePrefix(headerLine_) + "в заголовке «" + Quoted(header_) +
                                     "» есть столбец частоты, но нет ни модуля импеданса, ни действительной и "
                                     "мнимой частей; назовите столбцы, например «Freq Z Phase» или «Freq Re Im».",
                                 headerLine_);
            layout_ = *layout;
        }
        inPlace_ = layout_.InPlace();
        lastColumn_ = std::max(layout_.frequency, layout_.magnitude);
        if (layout_.phase != kNoColumn) lastColumn_ = std::max(lastColumn_, layout_.phase);
    }

    // `separators`: the line has a semicolon or a comma.
    void ReadLine(std::string_view line, bool separators, std::size_t lineNumber) {
        if (line.empty() || IsComment(line)) return;
        if (!dataBegun_) {
            if (!BeginsData(line)) {
                header_ = line;
                headerLine_ = lineNumber;
                return;
            }
            BeginData(line);
        }
        // The frequency, then |Z| and the phase, or the real and imaginary parts.
        std::optional<double> values[3];
        if (!separators && inPlace_) {
            ReadBlankSeparatedNumbers(line, values, 3);
        } else {
            const LineSplit split = SplitOf(line);
            ForEachField(line, split.split, [&](std::size_t index, std::string_view field) {
                if (index == layout_.frequency) values[0] = ReadWholeNumber(field, split.mark, layout_.frequencyScale);
                if (index == layout_.magnitude) values[1] = ReadWholeNumber(field, split.mark);
                if (index == layout_.phase) values[2] = ReadWholeNumber(field, split.mark);
                return index < lastColumn_;
            });
        }
        const std::optional<double>& frequency = values[0];
        if (layout_.complex ? !frequency || !values[1] || !values[2] : !frequency || !values[1])
            throw CurveError(LinePrefix(lineNumber) +
                                 (layout_.complex ? "не удалось прочитать частоту, действительную и мнимую части "
                                                    "импеданса; исправьте или удалите строку."
                                                  : "не удалось прочитать частоту и модуль импеданса; исправьте или "
                                                    "удалите строку."),
                             lineNumber);
        const bool readPhase = layout_.phase != kNoColumn && values[2].has_value();
        if (!phaseKnown_) {
            phaseKnown_ = true;
            curve_.hasPhase = readPhase;
        }
        if (curve_.hasPhase && !readPhase)
            throw CurveError(LinePrefix(lineNumber) + "не удалось прочитать фазу; исправьте или удалите строку.",
                             lineNumber);
        if (!(*frequency > 0 && std::isfinite(*frequency)))
            throw CurveError(LinePrefix(lineNumber) + "частота должна быть конечным числом больше нуля.", lineNumber);
        double magnitude = *values[1];
        double phase = values[2].value_or(std::nan(""));
        if (layout_.complex) {
            const double real = *values[1];
            const double imaginary = *values[2];
            if (!std::isfinite(real) || !std::isfinite(imaginary))
                throw CurveError(
                    LinePrefix(lineNumber) + "действительная и мнимая части импеданса должны быть конечными числами.",
                    lineNumber);
            const PolarImpedance polar = PolarOfComplex(real, imaginary);
            magnitude = polar.magnitude;
            phase = polar.degrees;
            if (!(magnitude > 0 && std::isfinite(magnitude)))
                throw CurveError(LinePrefix(lineNumber) +
                                     "модуль импеданса из действительной и мнимой частей должен быть конечным числом "
                                     "больше нуля.",
                                 lineNumber);
        } else {
            if (!(magnitude > 0 && std::isfinite(magnitude)))
                throw CurveError(LinePrefix(lineNumber) + "модуль импеданса должен быть конечным числом больше нуля.",
                                 lineNumber);
            if (curve_.hasPhase && !std::isfinite(phase))
                throw CurveError(LinePrefix(lineNumber) + "фаза должна быть конечным числом.", lineNumber);
            if (layout_.radians) phase *= 180 / std::numbers::pi;
        }

        if (!curve_.points.empty()) {
            const double previous = curve_.points.back().frequency;
            // A repeated frequency is a step of a measurement's low-frequency staircase: the first one counts.
            if (*frequency == previous) return;
            if (*frequency < previous)
                throw CurveError(LinePrefix(lineNumber) +
                                     "частота ниже, чем в строке выше; точки должны идти по возрастанию частоты.",
                                 lineNumber);
        }
        curve_.points.push_back({*frequency, magnitude, curve_.hasPhase ? phase : std::nan(""), lineNumber});
    }

    ImpedanceCurve curve_;
    bool dataBegun_ = false;
    bool phaseKnown_ = false;  // whether the file has a phase, decided by its first data line
    std::string_view header_;  // the last line before the data that is not a comment
    std::size_t headerLine_ = 0;
    ColumnLayout layout_;  // without a header: frequency in Hz, |Z|, phase in degrees
    bool inPlace_ = true;
    std::size_t lastColumn_ = 2;  // the last column a data line is read to
};

}  // namespace

ImpedanceCurve ReadImpedanceFile(std::string_view bytes) {
    if (bytes.size() > kMaxImpedanceFileBytes)
        throw CurveError("Файл больше 8 МБ, это не файл измерения импеданса; выберите другой файл.");
    std::string decoded;
    std::string_view text = bytes;
    std::optional<calc::Utf16Order> utf16 = calc::Utf16MarkOrder(text);
    if (utf16) {
        text.remove_prefix(2);
    } else if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    } else {
        utf16 = UnmarkedUtf16Order(text);
    }
    if (utf16) {
        calc::Utf16Text utf8 = calc::DecodeUtf16(text, *utf16);
        if (utf8.oddByte) throw CurveError("Файл в UTF-16 обрывается на половине символа; сохраните его заново.");
        decoded = std::move(utf8.utf8);
        text = decoded;
    }
    // The end-of-file mark of old DOS programs.
    while (text.ends_with('\x1A')) text.remove_suffix(1);
    if (LooksBinary(text)) throw CurveError("Файл не текстовый; выберите текстовый файл измерения импеданса.");
    return Reader().Read(text);
}

}  // namespace curve

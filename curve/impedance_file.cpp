#include "impedance_file.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>

namespace curve {

namespace {

constexpr std::size_t kMinPoints = 3;  // the peak and a neighbour on each side

std::string LinePrefix(std::size_t line) { return "Строка " + std::to_string(line) + ": "; }

void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

// UTF-16 after its byte order mark as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) throw CurveError("Файл в UTF-16 обрывается на половине символа; сохраните его заново.");
    const auto unit = [&](std::size_t i) -> std::uint32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    std::string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const std::uint32_t first = unit(i);
        if (first >= 0xd800 && first < 0xdc00 && i + 2 < bytes.size()) {
            const std::uint32_t second = unit(i + 2);
            if (second >= 0xdc00 && second < 0xe000) {
                AppendUtf8(out, 0x10000 + ((first - 0xd800) << 10) + (second - 0xdc00));
                i += 2;
                continue;
            }
        }
        AppendUtf8(out, first >= 0xd800 && first < 0xe000 ? 0xfffd : first);
    }
    return out;
}

// Control characters other than blanks and line ends appear in binary files, never in text ones.
bool LooksBinary(std::string_view text) {
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\v' && u != '\f') return true;
    }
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

const double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// A number as measurement programs write it: sign, digits with `mark` (or a point) before the
// fraction, exponent; also nan and inf, which the caller refuses by name. The value is the nearest
// double: computed exactly where digits and exponent are few, else by strtod on a text without a
// decimal point, which no locale reads differently.
std::optional<double> ParseNumber(std::string_view text, char mark) {
    bool negative = false;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i < text.size() && IsLetter(text[i])) {
        const std::string_view word = text.substr(i);
        if (EqualsIgnoringCase(word, "nan")) return std::nan("");
        if (EqualsIgnoringCase(word, "inf") || EqualsIgnoringCase(word, "infinity"))
            return negative ? -HUGE_VAL : HUGE_VAL;
        return std::nullopt;
    }

    std::uint64_t mantissa = 0;  // the first 19 significant digits
    int significant = 0;
    bool inexact = false;  // a nonzero digit beyond them
    long exponent = 0;     // of the last digit in the mantissa
    const auto takeDigits = [&](bool fraction) {
        const std::size_t start = i;
        for (; i < text.size() && IsDigit(text[i]); ++i) {
            if (significant == 0 && text[i] == '0') {
                if (fraction) --exponent;
            } else if (significant < 19) {
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(text[i] - '0');
                ++significant;
                if (fraction) --exponent;
            } else {
                inexact = inexact || text[i] != '0';
                if (!fraction) ++exponent;
            }
        }
        return text.substr(start, i - start);
    };
    const std::string_view integerDigits = takeDigits(false);
    std::string_view fractionDigits;
    if (i < text.size() && (text[i] == '.' || text[i] == mark)) {
        ++i;
        fractionDigits = takeDigits(true);
    }
    if (integerDigits.empty() && fractionDigits.empty()) return std::nullopt;
    long written = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        if (i == text.size() || !IsDigit(text[i])) return std::nullopt;
        for (; i < text.size() && IsDigit(text[i]); ++i)
            if (written < 100000) written = written * 10 + (text[i] - '0');
        if (negativeExponent) written = -written;
    }
    if (i != text.size()) return std::nullopt;
    exponent += written;

    double value = 0;
    if (!inexact && mantissa < (std::uint64_t{1} << 53) && exponent >= -22 && exponent <= 22) {
        const double m = static_cast<double>(mantissa);
        value = exponent >= 0 ? m * kPowersOfTen[exponent] : m / kPowersOfTen[-exponent];
    } else {
        std::string plain(integerDigits);
        plain += fractionDigits;
        plain += 'e';
        plain += std::to_string(written - static_cast<long>(fractionDigits.size()));
        value = std::strtod(plain.c_str(), nullptr);
    }
    return negative ? -value : value;
}

// The first three fields of a data line (fewer when it has fewer). Semicolons separate fields that
// may use a decimal comma; blanks do too, when the first two blank-separated fields read so; else
// commas separate fields with decimal points.
struct Fields {
    std::string_view field[3];
    std::size_t count = 0;
    char mark = '.';
};

Fields SplitFields(std::string_view line) {
    Fields fields;
    const auto splitOn = [&](char separator) {
        fields.count = 0;
        std::size_t start = 0;
        while (fields.count < 3) {
            const std::size_t end = line.find(separator, start);
            const std::string_view field =
                Trimmed(line.substr(start, end == std::string_view::npos ? end : end - start));
            if (field.empty() && end == std::string_view::npos) break;  // after a separator that ends the line
            fields.field[fields.count++] = field;
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
    };
    if (line.find(';') != std::string_view::npos) {
        fields.mark = ',';
        splitOn(';');
        return fields;
    }
    std::size_t i = 0;
    while (i < line.size() && fields.count < 3) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (i > start) fields.field[fields.count++] = line.substr(start, i - start);
    }
    if (line.find(',') == std::string_view::npos) return fields;
    if (fields.count >= 2 && ParseNumber(fields.field[0], ',') && ParseNumber(fields.field[1], ',')) {
        fields.mark = ',';
        return fields;
    }
    splitOn(',');
    return fields;
}

// A header word that names radians: "Z_rad", "Phase(rad)", "radians"; not "radiator".
bool NamesRadians(std::string_view line) {
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && !IsLetter(line[i])) ++i;
        const std::size_t start = i;
        while (i < line.size() && IsLetter(line[i])) ++i;
        const std::string_view word = line.substr(start, i - start);
        if (EqualsIgnoringCase(word, "rad") || EqualsIgnoringCase(word, "radian") ||
            EqualsIgnoringCase(word, "radians"))
            return true;
    }
    return false;
}

bool IsComment(std::string_view line) {
    return line[0] == '*' || line[0] == '#' || line[0] == ';' || line.substr(0, 2) == "//";
}

// A line that begins as a number does (digit, sign, point or comma, nan, inf) is data; one that
// begins with a word is a header.
bool StartsLikeNumber(std::string_view line) {
    if (line[0] == '+' || line[0] == '-') line.remove_prefix(1);
    if (!line.empty() && IsDigit(line[0])) return true;
    if (line.size() >= 2 && (line[0] == '.' || line[0] == ',') && IsDigit(line[1])) return true;
    std::size_t letters = 0;
    while (letters < line.size() && IsLetter(line[letters])) ++letters;
    const std::string_view word = line.substr(0, letters);
    return EqualsIgnoringCase(word, "nan") || EqualsIgnoringCase(word, "inf") || EqualsIgnoringCase(word, "infinity");
}

class Reader {
public:
    ImpedanceCurve Read(std::string_view text) {
        std::size_t lineNumber = 0;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find_first_of("\r\n", start);
            if (end == std::string_view::npos) end = text.size();
            ++lineNumber;
            ReadLine(Trimmed(text.substr(start, end - start)), lineNumber);
            start = NextLineStart(text, end);
        }
        if (curve_.points.empty())
            throw CurveError("В файле нет строк с частотой и модулем импеданса; выберите файл измерения импеданса.");
        if (curve_.points.size() < kMinPoints)
            throw CurveError("В файле меньше трёх точек; измерьте кривую на большем числе частот.");
        return std::move(curve_);
    }

private:
    static std::size_t NextLineStart(std::string_view text, std::size_t end) {
        if (end < text.size() && text[end] == '\r') ++end;
        if (end < text.size() && text[end] == '\n') ++end;
        return end;
    }

    void ReadLine(std::string_view line, std::size_t lineNumber) {
        if (line.empty()) return;
        if (IsComment(line) || (!dataBegun_ && !StartsLikeNumber(line))) {
            if (!dataBegun_ && NamesRadians(line)) radians_ = true;
            return;
        }
        const Fields fields = SplitFields(line);
        const char mark = fields.mark;
        const std::optional<double> frequency = fields.count >= 2 ? ParseNumber(fields.field[0], mark) : std::nullopt;
        const std::optional<double> magnitude = fields.count >= 2 ? ParseNumber(fields.field[1], mark) : std::nullopt;
        if (!frequency || !magnitude)
            throw CurveError(LinePrefix(lineNumber) +
                                 "не удалось прочитать частоту и модуль импеданса; исправьте или удалите строку.",
                             lineNumber);
        const std::optional<double> phaseField = fields.count >= 3 ? ParseNumber(fields.field[2], mark) : std::nullopt;
        const bool readPhase = phaseField.has_value();
        const double phase = phaseField.value_or(std::nan(""));
        if (!dataBegun_) {
            dataBegun_ = true;
            curve_.hasPhase = readPhase;
        }
        if (curve_.hasPhase && !readPhase)
            throw CurveError(LinePrefix(lineNumber) + "не удалось прочитать фазу; исправьте или удалите строку.",
                             lineNumber);
        if (!(*frequency > 0 && std::isfinite(*frequency)))
            throw CurveError(LinePrefix(lineNumber) + "частота должна быть конечным числом больше нуля.", lineNumber);
        if (!(*magnitude > 0 && std::isfinite(*magnitude)))
            throw CurveError(LinePrefix(lineNumber) + "модуль импеданса должен быть конечным числом больше нуля.",
                             lineNumber);
        if (curve_.hasPhase && !std::isfinite(phase))
            throw CurveError(LinePrefix(lineNumber) + "фаза должна быть конечным числом.", lineNumber);

        if (!curve_.points.empty()) {
            const double previous = curve_.points.back().frequency;
            // A repeated frequency is a step of a measurement's low-frequency staircase: the first one counts.
            if (*frequency == previous) return;
            if (*frequency < previous)
                throw CurveError(LinePrefix(lineNumber) +
                                     "частота ниже, чем в строке выше; точки должны идти по возрастанию частоты.",
                                 lineNumber);
        }
        const double written = curve_.hasPhase ? phase : std::nan("");
        const double degrees = radians_ ? written * (180 / std::numbers::pi) : written;
        curve_.points.push_back({*frequency, *magnitude, degrees});
    }

    ImpedanceCurve curve_;
    bool dataBegun_ = false;
    bool radians_ = false;
};

}  // namespace

ImpedanceCurve ReadImpedanceFile(std::string_view bytes) {
    if (bytes.size() > kMaxImpedanceFileBytes)
        throw CurveError("Файл больше 8 МБ, это не файл измерения импеданса; выберите другой файл.");
    std::string decoded;
    std::string_view text = bytes;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    } else if (text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF") {
        decoded = Utf16ToUtf8(text.substr(2), text[0] == '\xFE');
        text = decoded;
    }
    if (LooksBinary(text)) throw CurveError("Файл не текстовый; выберите текстовый файл измерения импеданса.");
    return Reader().Read(text);
}

}  // namespace curve

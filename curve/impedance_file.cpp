#include "impedance_file.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <optional>
#include <string>

namespace curve {

namespace {

constexpr std::size_t kMinPoints = 3;  // the peak and a neighbour on each side

std::string LinePrefix(std::size_t line) { return "Строка " + std::to_string(line) + ": "; }

// Writes the code point as UTF-8 at `out` and returns the end of what it wrote.
char* AppendUtf8(char* out, std::uint32_t code) {
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xc0 | (code >> 6));
        *out++ = static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xe0 | (code >> 12));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        *out++ = static_cast<char>(0x80 | (code & 0x3f));
    } else {
        *out++ = static_cast<char>(0xf0 | (code >> 18));
        *out++ = static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        *out++ = static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        *out++ = static_cast<char>(0x80 | (code & 0x3f));
    }
    return out;
}

// UTF-16 after its byte order mark as UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0) throw CurveError("Файл в UTF-16 обрывается на половине символа; сохраните его заново.");
    const auto unit = [&](std::size_t i) -> std::uint32_t {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        return bigEndian ? (a << 8 | b) : (b << 8 | a);
    };
    // A unit makes at most three bytes, a surrogate pair of two units four.
    std::string out(bytes.size() / 2 * 3, '\0');
    char* end = out.data();
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const std::uint32_t first = unit(i);
        if (first < 0x80) {
            *end++ = static_cast<char>(first);
            continue;
        }
        if (first >= 0xd800 && first < 0xdc00 && i + 2 < bytes.size()) {
            const std::uint32_t second = unit(i + 2);
            if (second >= 0xdc00 && second < 0xe000) {
                end = AppendUtf8(end, 0x10000 + ((first - 0xd800) << 10) + (second - 0xdc00));
                i += 2;
                continue;
            }
        }
        end = AppendUtf8(end, first >= 0xd800 && first < 0xe000 ? 0xfffd : first);
    }
    out.resize(static_cast<std::size_t>(end - out.data()));
    return out;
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

const double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                               1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// strtod of the digits followed by "e" and the exponent; on the stack where the digits are few.
double StrtodOfDigits(std::string_view integerDigits, std::string_view fractionDigits, long exponent) {
    constexpr std::size_t kExponentRoom = 24;  // "e", a sign, the digits of a long, the terminating zero
    const std::size_t digits = integerDigits.size() + fractionDigits.size();
    char stackBuffer[128];
    std::string heapBuffer;
    char* text = stackBuffer;
    if (digits + kExponentRoom > sizeof stackBuffer) {
        heapBuffer.resize(digits + kExponentRoom);
        text = heapBuffer.data();
    }
    char* end = std::copy(integerDigits.begin(), integerDigits.end(), text);
    end = std::copy(fractionDigits.begin(), fractionDigits.end(), end);
    *end++ = 'e';
    end = std::to_chars(end, text + digits + kExponentRoom - 1, exponent).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

// Eight digits in a word loaded from memory in the order they are written, and their value.
bool AreEightDigits(std::uint64_t word) {
    return ((word & 0xf0f0f0f0f0f0f0f0) | (((word + 0x0606060606060606) & 0xf0f0f0f0f0f0f0f0) >> 4)) ==
           0x3333333333333333;
}

std::uint64_t EightDigitsValue(std::uint64_t word) {
    word -= 0x3030303030303030;
    word = word * 10 + (word >> 8);  // pairs of digits in every other byte
    const std::uint64_t pairs = 0x000000ff000000ff;
    return (((word & pairs) * 0x000f424000000064) + (((word >> 16) & pairs) * 0x0000271000000001)) >> 32;
}

// Where eight digits begin at `p`, with `end` at least eight further, the word they make.
bool LoadEightDigits(const char* p, const char* end, std::uint64_t& word) {
    if constexpr (std::endian::native != std::endian::little) return false;
    if (end - p < 8) return false;
    std::memcpy(&word, p, sizeof word);
    return AreEightDigits(word);
}

// A number as measurement programs write it: sign, digits with `mark` (or a point) before the
// fraction, exponent; also nan and inf, which the caller refuses by name. Reads from `p` as far as
// the number goes and leaves `p` there: the caller refuses a number that text follows. The value is
// the nearest double: computed exactly where digits and exponent are few, else by strtod on a text
// without a decimal point, which no locale reads differently.
std::optional<double> ReadNumber(const char*& p, const char* const end, char mark) {
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    if (p != end && IsLetter(*p)) {
        const char* const wordStart = p;
        while (p != end && IsLetter(*p)) ++p;
        const std::string_view word(wordStart, static_cast<std::size_t>(p - wordStart));
        if (EqualsIgnoringCase(word, "nan")) return std::nan("");
        if (EqualsIgnoringCase(word, "inf") || EqualsIgnoringCase(word, "infinity"))
            return negative ? -HUGE_VAL : HUGE_VAL;
        return std::nullopt;
    }

    std::uint64_t mantissa = 0;  // the first 19 significant digits
    int significant = 0;
    bool inexact = false;  // a nonzero digit beyond them
    long exponent = 0;     // of the last digit in the mantissa
    std::uint64_t word = 0;
    const char* const integerStart = p;
    while (p != end && *p == '0') ++p;
    while (significant <= 11 && LoadEightDigits(p, end, word)) {
        mantissa = mantissa * 100000000 + EightDigitsValue(word);
        significant += 8;
        p += 8;
    }
    for (; p != end && IsDigit(*p); ++p) {
        if (significant < 19) {
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
            ++significant;
        } else {
            inexact = inexact || *p != '0';
            ++exponent;
        }
    }
    const std::string_view integerDigits(integerStart, static_cast<std::size_t>(p - integerStart));
    std::string_view fractionDigits;
    if (p != end && (*p == '.' || *p == mark)) {
        const char* const fractionStart = ++p;
        if (significant == 0) {
            while (p != end && *p == '0') ++p;
            exponent -= p - fractionStart;
        }
        while (significant <= 11 && LoadEightDigits(p, end, word)) {
            mantissa = mantissa * 100000000 + EightDigitsValue(word);
            significant += 8;
            exponent -= 8;
            p += 8;
        }
        for (; p != end && IsDigit(*p); ++p) {
            if (significant < 19) {
                mantissa = mantissa * 10 + static_cast<std::uint64_t>(*p - '0');
                ++significant;
                --exponent;
            } else {
                inexact = inexact || *p != '0';
            }
        }
        fractionDigits = std::string_view(fractionStart, static_cast<std::size_t>(p - fractionStart));
    }
    if (integerDigits.empty() && fractionDigits.empty()) return std::nullopt;
    long written = 0;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        bool negativeExponent = false;
        if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
        if (p == end || !IsDigit(*p)) return std::nullopt;
        for (; p != end && IsDigit(*p); ++p)
            if (written < 100000) written = written * 10 + (*p - '0');
        if (negativeExponent) written = -written;
    }
    exponent += written;

    double value = 0;
    if (!inexact && mantissa < (std::uint64_t{1} << 53) && exponent >= -22 && exponent <= 22) {
        const double m = static_cast<double>(mantissa);
        value = exponent >= 0 ? m * kPowersOfTen[exponent] : m / kPowersOfTen[-exponent];
    } else {
        value = StrtodOfDigits(integerDigits, fractionDigits, written - static_cast<long>(fractionDigits.size()));
    }
    return negative ? -value : value;
}

// The number that is the whole text, or none.
std::optional<double> ParseNumber(std::string_view text, char mark) {
    const char* p = text.data();
    const char* const end = p + text.size();
    const std::optional<double> value = ReadNumber(p, end, mark);
    return p == end ? value : std::nullopt;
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

// The numbers of the first three fields of a line that only blanks separate (none where a field is
// missing or is not a number), each read where its field begins: the fields' split without a pass of its own.
void ReadBlankSeparated(std::string_view line, std::optional<double>& first, std::optional<double>& second,
                        std::optional<double>& third) {
    std::optional<double>* const values[] = {&first, &second, &third};
    const char* p = line.data();
    const char* const end = p + line.size();
    for (std::optional<double>* const value : values) {
        while (p != end && IsBlank(*p)) ++p;
        if (p == end) return;
        *value = ReadNumber(p, end, '.');
        if (p != end && !IsBlank(*p)) {
            value->reset();
            while (p != end && !IsBlank(*p)) ++p;
        }
    }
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
    static std::size_t NextLineStart(std::string_view text, std::size_t end) {
        if (end < text.size() && text[end] == '\r') ++end;
        if (end < text.size() && text[end] == '\n') ++end;
        return end;
    }

    // `separators`: the line has a semicolon or a comma.
    void ReadLine(std::string_view line, bool separators, std::size_t lineNumber) {
        if (line.empty()) return;
        if (IsComment(line) || (!dataBegun_ && !StartsLikeNumber(line))) {
            if (!dataBegun_ && NamesRadians(line)) radians_ = true;
            return;
        }
        std::optional<double> frequency;
        std::optional<double> magnitude;
        std::optional<double> phaseField;
        if (!separators) {
            ReadBlankSeparated(line, frequency, magnitude, phaseField);
        } else {
            const Fields fields = SplitFields(line);
            if (fields.count >= 2) {
                frequency = ParseNumber(fields.field[0], fields.mark);
                magnitude = ParseNumber(fields.field[1], fields.mark);
            }
            if (fields.count >= 3) phaseField = ParseNumber(fields.field[2], fields.mark);
        }
        if (!frequency || !magnitude)
            throw CurveError(LinePrefix(lineNumber) +
                                 "не удалось прочитать частоту и модуль импеданса; исправьте или удалите строку.",
                             lineNumber);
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
        curve_.points.push_back({*frequency, *magnitude, degrees, lineNumber});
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

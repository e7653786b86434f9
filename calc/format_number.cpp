#include <array>
#include <cstdint>
#include <cstring>
#include <optional>

#include "decimal_mark.h"
#include "nearest_power_of_ten.h"
#include "number_text.h"
#include "scale_by_power_of_ten.h"
#include "uint128.h"

namespace calc {

namespace {

constexpr std::uint64_t kTen15 = 1'000'000'000'000'000ULL;
constexpr std::uint64_t kTen17 = 100'000'000'000'000'000ULL;
constexpr std::uint64_t kTen18 = 1'000'000'000'000'000'000ULL;
constexpr std::uint64_t kHalfWord = std::uint64_t{1} << 63;

// The 15 significant digits of |x| (d1 never 0) and the decimal exponent E, |x| ≈ 0.d1d2… × 10^E.
struct Digits15 {
    std::uint64_t digits;
    int exponent;
};

// The powers ScaleByPowerOfTen multiplies by for 0 <= k < 32, each the nearest extended value.
const std::array<Extended, 32>& SmallPowersOfTen() {
    static const std::array<Extended, 32> powers = [] {
        std::array<Extended, 32> table;
        for (unsigned k = 0; k < table.size(); ++k) table[k] = NearestPowerOfTen(k);
        return table;
    }();
    return powers;
}

// ScaleByPowerOfTen(x, k).RoundToInteger() for a positive normal x, 0 <= k < 32 and a result below
// 2^64, on the integers: the product of the significands rounded once to 64 bits, then to an
// integer, both ties to even, as the extended product and RoundToInteger round. The general path
// passes every special case of both operations, which was most of a number's formatting time.
// Nothing where the conditions do not hold.
std::optional<std::uint64_t> ScaledToIntegerDirectly(Extended x, int k) {
    const int biased = x.SignAndExponent();
    if (k < 0 || k >= 32 || biased == 0 || biased >= 0x7FFF || (x.Significand() >> 63) == 0) return std::nullopt;
    const Extended power = SmallPowersOfTen()[static_cast<std::size_t>(k)];
    const Uint128 product = Multiply(x.Significand(), power.Significand());
    const int shift = CountLeadingZeros(product);  // 0 or 1: both significands have their top bit
    const Uint128 m = ShiftLeft(product, shift);
    // |product| = m · 2^(exponent − 127).
    int exponent = (biased - 16383) + (power.SignAndExponent() - 16383) + 1 - shift;
    std::uint64_t significand = m.hi;
    if (m.lo > kHalfWord || (m.lo == kHalfWord && (significand & 1) != 0)) {
        if (++significand == 0) {
            significand = kHalfWord;
            ++exponent;
        }
    }
    // The rounded product is significand · 2^(exponent − 63): an integer below 2^64 needs exponent <= 63.
    if (exponent > 63) return std::nullopt;
    if (exponent == 63) return significand;
    if (exponent < -1) return 0;
    const int fractionBits = 63 - exponent;
    const std::uint64_t integer = fractionBits == 64 ? 0 : significand >> fractionBits;
    const std::uint64_t fraction =
        fractionBits == 64 ? significand : significand & ((std::uint64_t{1} << fractionBits) - 1);
    const std::uint64_t half = std::uint64_t{1} << (fractionBits - 1);
    return integer + (fraction > half || (fraction == half && (integer & 1) != 0) ? 1 : 0);
}

// round(x · 10^k) for the k that gives about 18 digits: below 10^19, so within 64 bits.
std::uint64_t ScaledToInteger(Extended x, int k) {
    if (const auto direct = ScaledToIntegerDirectly(x, k)) return *direct;
    return ScaleByPowerOfTen(x, k).RoundToInteger().ToUint64();
}

// (Extended(s) / 10).RoundToInteger() on the integers, for s >= 10^18. s/10 is below 2^61, so the
// extended quotient keeps at least three bits of its fraction r/10 (r = s mod 10). That rounding
// moves it by at most 1/16, less than its distance 1/10 from the half for every r but 5, which is
// the half exactly and goes to even.
std::uint64_t TenthRoundedAsExtended(std::uint64_t s) {
    const std::uint64_t quotient = s / 10, remainder = s % 10;
    return quotient + (remainder > 5 || (remainder == 5 && (quotient & 1) != 0) ? 1 : 0);
}

Digits15 RoundTo15Digits(Extended magnitude) {
    // 19728/65536 stands for log10 2; the estimate is the true exponent or, for values below 1,
    // one more than it, which shows as a scaled value below 10^17.
    int exponent = ((magnitude.BinaryExponent() * 19728) >> 16) + 1;
    std::uint64_t s = ScaledToInteger(magnitude, 18 - exponent);
    if (s < kTen17) s = ScaledToInteger(magnitude, 18 - --exponent);
    if (s >= kTen18) {
        s = TenthRoundedAsExtended(s);
        ++exponent;
    }
    std::uint64_t digits = s / 1000;
    // Half up, decided by the sixteenth digit alone.
    if ((s / 100) % 10 >= 5) ++digits;
    if (digits >= kTen15) {
        digits /= 10;
        ++exponent;
    }
    return {digits, exponent};
}

// "00" to "99" in a row: two digits per division by 100.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void PutFourDigits(char* out, std::uint32_t group) {
    std::memcpy(out, kDigitPairs + 2 * (group / 100), 2);
    std::memcpy(out + 2, kDigitPairs + 2 * (group % 100), 2);
}

// Appends to the fixed buffer, which holds the longest text this format writes.
class Writer {
public:
    explicit Writer(FormattedNumber& out) : out_(out) {}
    void Put(char c) { out_.chars[out_.size++] = c; }
    void Put(const char* text, std::size_t count) {
        std::memcpy(out_.chars.data() + out_.size, text, count);
        out_.size += count;
    }
    void Put(std::string_view text) { Put(text.data(), text.size()); }
    void Zeros(std::size_t count) {
        std::memset(out_.chars.data() + out_.size, '0', count);
        out_.size += count;
    }
    // A decimal integer of at most five digits, with its minus sign.
    void PutInteger(int value) {
        if (value < 0) Put('-');
        unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
        char digits[5];
        int first = 5;
        do {
            digits[--first] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        Put(digits + first, static_cast<std::size_t>(5 - first));
    }

private:
    FormattedNumber& out_;
};

void FormatFinite(Extended value, Writer& out) {
    const auto [digits15, exponent] = RoundTo15Digits(Abs(value));

    // Sixteen digits, the first always 0, in four groups of four that do not wait for one another.
    char sixteen[16];
    const auto high = static_cast<std::uint32_t>(digits15 / 100'000'000),
               low = static_cast<std::uint32_t>(digits15 % 100'000'000);
    PutFourDigits(sixteen, high / 10'000);
    PutFourDigits(sixteen + 4, high % 10'000);
    PutFourDigits(sixteen + 8, low / 10'000);
    PutFourDigits(sixteen + 12, low % 10'000);
    const char* digits = sixteen + 1;
    std::size_t count = 15;
    while (digits[count - 1] == '0') --count;

    const std::string_view mark = DecimalMark();
    if (value < 0) out.Put('-');
    if (exponent > 15 || exponent < -3) {
        out.Put(digits[0]);
        if (count > 1) {
            out.Put(mark);
            out.Put(digits + 1, count - 1);
        }
        out.Put('E');
        out.PutInteger(exponent - 1);
    } else if (exponent >= 1) {
        const auto whole = static_cast<std::size_t>(exponent);
        if (count <= whole) {
            out.Put(digits, count);
            out.Zeros(whole - count);
        } else {
            out.Put(digits, whole);
            out.Put(mark);
            out.Put(digits + whole, count - whole);
        }
    } else {
        out.Put('0');
        out.Put(mark);
        out.Zeros(static_cast<std::size_t>(-exponent));
        out.Put(digits, count);
    }
}

}  // namespace

FormattedNumber FormatNumberInPlace(Extended value) {
    FormattedNumber text;
    Writer out(text);
    if (value.IsNaN()) {
        out.Put("NAN");
    } else if (value.IsInf()) {
        out.Put(value < 0 ? "-INF" : "INF");
    } else if (value == 0) {
        out.Put('0');
    } else {
        FormatFinite(value, out);
    }
    // No flag stays pending: neither this conversion's nor those of the arithmetic before it.
    Extended::ClearProcessorFlags();
    return text;
}

std::string FormatNumber(Extended value) { return std::string(FormatNumberInPlace(value).View()); }

}  // namespace calc

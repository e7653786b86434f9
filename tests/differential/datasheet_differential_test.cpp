#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "calc/decimal_logarithm.h"
#include "calc/exceptions.h"
#include "differential_settings.h"
#include "engine_bits.h"
#include "engine_datasheet.h"
#include "exact_formats.h"
#include "mismatch_log.h"
#include "random_datasheet_inputs.h"
#include "reference_checked_arithmetic.h"
#include "reference_datasheet.h"
#include "reference_decimal_logarithm.h"

namespace differential {
namespace {

// An operand for the logarithm: any normal or subnormal pattern, values just beside 1, beside a
// power of ten, near √2 where the reduction turns, and now and then zero or a negative value.
ExtendedBits RandomLogarithmOperand(RandomNumberTexts& random) {
    const long long pick = random.Between(0, 99);
    const std::uint64_t significand = random.Bits64() | (std::uint64_t{1} << 63);
    if (pick < 40) {
        return {static_cast<std::uint16_t>(random.Between(1, 0x7FFE)), significand};
    }
    if (pick < 45) return {0, random.Bits64() >> random.Between(0, 63)};
    if (pick < 60) {
        // 1 ± a few units in the last place, or ± up to 2^-20.
        const std::uint64_t offset = random.Bits64() >> random.Between(20, 63);
        return random.Chance(0.5) ? ExtendedBits{0x3FFF, (std::uint64_t{1} << 63) + offset}
                                  : ExtendedBits{0x3FFE, ~std::uint64_t{0} - offset};
    }
    if (pick < 75) {
        const ExtendedRange range;
        const Ext power = NearestPowerOfTen(static_cast<unsigned long>(random.Between(0, 4931)));
        ExtendedBits bits = BitsOf(random.Chance(0.5) ? power : Div(Ext(1.0), power));
        bits.significand += static_cast<std::uint64_t>(random.Between(-3, 3));
        return bits;
    }
    if (pick < 90) {
        // m just above or below √2, the nearest 64-bit significand of which is B504F333F9DE6484.
        const std::uint64_t sqrt2 = 0xB504F333F9DE6484ULL;
        const auto exponent = static_cast<std::uint16_t>(random.Between(0x3F00, 0x40FF));
        return {exponent, sqrt2 + static_cast<std::uint64_t>(random.Between(-4, 4))};
    }
    if (pick < 95) return {static_cast<std::uint16_t>(0x8000 | random.Between(1, 0x7FFE)), significand};
    return {static_cast<std::uint16_t>(random.Chance(0.5) ? 0 : 0x8000), 0};
}

// The engine's lg gives the reference's bits, or faults where it faults; and the reference is
// within 6 units in the last place of the exact logarithm, the bound of its rounding errors added up
// (about 4 measured, near 1).
TEST(DecimalLogarithmDifferential, RandomOperandsGiveTheReferenceBits) {
    RandomNumberTexts random(PropertySeed(30));
    MismatchLog log("DecimalLogarithm");
    long double worstUlps = 0;
    log.RunCases(Settings().casesPerProperty, [&](long long) {
        const ExtendedBits operand = RandomLogarithmOperand(random);
        const ExtendedRange range;
        const std::optional<Ext> x = ValueOfBits(operand);
        if (!x) return;
        std::string expected;
        std::optional<Ext> reference;
        try {
            reference = ReferenceDecimalLogarithm(*x);
            expected = ToString(BitsOf(*reference));
        } catch (const FaultRaised& raised) {
            expected = raised.fault == Fault::ZeroDivide ? "EZeroDivide" : "EInvalidOp";
        }
        log.Tally(reference ? "value" : expected);
        std::string got;
        std::feclearexcept(FE_ALL_EXCEPT);
        try {
            got = ToString(
                BitsOf(calc::DecimalLogarithm(calc::Extended::FromBits(operand.signExponent, operand.significand))));
        } catch (const calc::Exception& exception) {
            got = exception.ClassName();
            if (std::fetestexcept(FE_ALL_EXCEPT) != 0) got += " with flags left pending";
        }
        if (got != expected) log.Add("lg " + ToString(operand) + "\n  expected: " + expected + "\n  got:      " + got);
        if (!reference || reference->IsInf()) return;
        // The error in units of the last place of the exact value's binade.
        const Ext exact = ExactDecimalLogarithm(*x);
        if (exact.IsZero()) {
            if (!reference->IsZero()) log.Add("lg " + ToString(operand) + " is 0, not " + reference->ToString());
            return;
        }
        mpfr_t error;
        mpfr_init2(error, 128);
        mpfr_sub(error, reference->get(), exact.get(), MPFR_RNDN);
        mpfr_mul_2si(error, error, 64 - mpfr_get_exp(exact.get()), MPFR_RNDN);
        const long double ulps = std::fabs(mpfr_get_ld(error, MPFR_RNDN));
        mpfr_clear(error);
        if (ulps > worstUlps) worstUlps = ulps;
        if (ulps > 6) {
            log.Add("lg " + ToString(operand) + " = " + reference->ToString() + " is " +
                    std::to_string(static_cast<double>(ulps)) + " units in the last place from " + exact.ToString());
        }
    });
    std::printf("DecimalLogarithm: at most %.3f units in the last place from the exact logarithm\n",
                static_cast<double>(worstUlps));
}

std::string OutcomeKind(const DatasheetRun& run) {
    static constexpr const char* kFaults[] = {"", "EZeroDivide", "EInvalidOp", "EOverflow", "other exception"};
    if (run.inputAtFault >= 0) return "input error";
    const std::string last = run.figures.empty() ? "nothing" : run.figures.back().first;
    if (run.fault != Fault::None) return std::string(kFaults[static_cast<int>(run.fault)]) + " after " + last;
    return "completed to " + last;
}

// A driver measured every way, each figure's text as the exact model gives it: Fs 42 Hz, Qms about
// 4.5, Qes about 0.45, Re 6.2 Ω, a 115 mm cone, 8 g at 35.49 Hz, 20 l at 52.3 Hz, or 20 g.
TEST(DatasheetDifferential, KnownDriverGivesTheReferenceTextsEachWay) {
    for (const MassSource source :
         {MassSource::None, MassSource::AddedMass, MassSource::BoxVolume, MassSource::Known}) {
        for (const char* mark : {".", ","}) {
            SCOPED_TRACE(std::string("mass source ") + std::to_string(static_cast<int>(source)) + ", mark " + mark);
            DatasheetTexts texts{{"42", "68.2", "6.2", "29.28", "60.24", "115", "", "8", "35.49", "20", "52.3", "20"},
                                 source};
            for (std::string& text : texts.texts) {
                for (char& c : text) c = c == '.' ? *mark : c;
            }
            const DatasheetRun expected = ReferenceDatasheet(texts, mark);
            EXPECT_EQ(expected.fault, Fault::None);
            EXPECT_EQ(expected.figures.size(), source == MassSource::None ? 8u : 16u);
            const EngineDatasheetRun got = EngineDatasheet(texts, mark);
            EXPECT_EQ(Describe(got.run), Describe(expected));
        }
    }
}

// The same figures under the same keys in the same order, the same input error, the same fault.
TEST(DatasheetDifferential, RandomInputsGiveTheReferenceFiguresAndFault) {
    RandomNumberTexts random(PropertySeed(31));
    MismatchLog log("CalculateDriverDatasheet");
    static constexpr const char* kInputs[] = {"Fs", "Rmax", "Re", "F1", "F2", "D", "Sd", "M", "Fm", "Vb", "Fc", "Mms", "Qms", "Qes"};
    static constexpr const char* kSources[] = {"no mass", "added mass", "box", "known Mms"};
    log.RunCases(Settings().casesPerProperty, [&](long long) {
        const char mark = random.Mark();
        const DatasheetTexts texts = RandomDatasheetInputs(random, mark);
        const EngineDatasheetRun got = EngineDatasheet(texts, std::string(1, mark));
        const DatasheetRun expected = ReferenceDatasheet(texts, std::string(1, mark));
        log.Tally(OutcomeKind(expected));
        // A fault or an input error must leave the floating-point state clean for the next run.
        const bool endedEarly = got.run.fault != Fault::None || got.run.inputAtFault >= 0;
        const bool flagsLeft = endedEarly && got.pendingFlags != 0;
        if (got.run != expected || flagsLeft) {
            std::string inputs = std::string(kSources[static_cast<int>(texts.massSource)]) + ": ";
            for (int i = 0; i < kDatasheetTexts; ++i) inputs += std::string(kInputs[i]) + "=" + Quoted(texts.texts[i]) + " ";
            log.Add("mark '" + std::string(1, mark) + "' " + inputs + "\n  expected: " + Describe(expected) +
                    "\n  got:      " + Describe(got.run) +
                    (flagsLeft ? " (flags " + std::to_string(got.pendingFlags) + " left pending)" : ""));
        }
    });
}

}  // namespace
}  // namespace differential

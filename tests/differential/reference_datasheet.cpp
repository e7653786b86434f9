/*
 * Works out a loudspeaker datasheet from whichever inputs are present. ReferenceDatasheet parses
 * the texts that matter and stops at the first bad one; Figures then derives the values in order
 * of dependence, skipping those whose inputs are missing. Sheet rounds each shown figure to
 * double, appends it to the run and hands the rounded value back for later steps. A fault ends the
 * derivation but keeps the figures already appended.
 */
#include "reference_datasheet.h"

#include <optional>

#include "exact_formats.h"
#include "reference_checked_arithmetic.h"
#include "reference_decimal_logarithm.h"
#include "reference_number_text.h"

namespace differential {

namespace {

// Indexed by Figure, so both lists must keep the same order and length.
constexpr const char* kKeys[] = {"Fs",  "Rmax", "Re",  "Qms", "Qes", "Qts",  "EBP",    "Sd",
                                 "Mms", "Cms",  "Rms", "Bl",  "Vas", "eta0", "SPL_1W", "SPL_2.83V"};
enum Figure {
    kFsShown,
    kRmaxShown,
    kReShown,
    kQms,
    kQes,
    kQts,
    kEbp,
    kSd,
    kMms,
    kCms,
    kRms,
    kBl,
    kVas,
    kEta0,
    kSpl1W,
    kSpl283
};
// The order is that of the input texts, and the same index is reported as the input at fault.
enum Input { kFs, kRmax, kRe, kF1, kF2, kD, kSdGiven, kM, kFm, kVb, kFc, kMmsGiven, kQmsGiven, kQesGiven };

using Value = std::optional<Ext>;

// A constant worked out at 256 bits from the decimals it is defined by, then rounded once.
template <typename Compute>
Ext RoundedOnce(Compute compute) {
    mpfr_t wide, factor;
    // The argument list is variadic and ends at a null of pointer type, hence the cast; a plain 0
    // could be passed as an int.
    mpfr_inits2(256, wide, factor, static_cast<mpfr_ptr>(nullptr));
    compute(wide, factor);
    Ext rounded;
    // The only rounding to the narrower format; the steps before it round at 256 bits.
    mpfr_set(rounded.get(), wide, MPFR_RNDN);
    mpfr_clears(wide, factor, static_cast<mpfr_ptr>(nullptr));
    return rounded;
}

// c³ in l/s³ with c = 343.9 m/s.
Ext SoundSpeedCubedInLitres() {
    return RoundedOnce([](mpfr_ptr c3, mpfr_ptr) {
        mpfr_set_str(c3, "343.9", 10, MPFR_RNDN);
        mpfr_pow_ui(c3, c3, 3, MPFR_RNDN);
        // From m³ to litres; the result is about 4.067e10.
        mpfr_mul_ui(c3, c3, 1000, MPFR_RNDN);
    });
}

// ρc / (2π·p0²) per percent of efficiency, with ρ = 1.2007 kg/m³, c = 343.9 m/s, 2π ≈ 6.283, p0 = 20 µPa.
Ext IntensityPerEfficiencyPercent() {
    return RoundedOnce([](mpfr_ptr k, mpfr_ptr factor) {
        mpfr_set_str(k, "1.2007", 10, MPFR_RNDN);
        mpfr_set_str(factor, "343.9", 10, MPFR_RNDN);
        mpfr_mul(k, k, factor, MPFR_RNDN);
        mpfr_set_str(factor, "20e-6", 10, MPFR_RNDN);
        mpfr_sqr(factor, factor, MPFR_RNDN);
        mpfr_div(k, k, factor, MPFR_RNDN);
        mpfr_set_str(factor, "6.283", 10, MPFR_RNDN);
        mpfr_div(k, k, factor, MPFR_RNDN);
        // The result is about 1.643e9, so an efficiency of 1 % has a decimal logarithm near
        // 9.2156, or 92.16 dB.
        mpfr_div_ui(k, k, 100, MPFR_RNDN);
    });
}

// Tells whether an input counts under the present choices, so a malformed text in an ignored field
// raises no notice. It looks at whether the deciding texts are empty, not whether they parse: the
// given Q values are ignored once both F1 and F2 hold text, even if Rmax is missing.
bool IsRead(const DatasheetTexts& texts, int input) {
    switch (input) {
    case kSdGiven: return texts.texts[kD].empty();
    case kM:
    case kFm: return texts.massSource == MassSource::AddedMass;
    case kVb:
    case kFc: return texts.massSource == MassSource::BoxVolume;
    case kMmsGiven: return texts.massSource == MassSource::Known;
    case kQmsGiven:
    case kQesGiven: return texts.texts[kF1].empty() || texts.texts[kF2].empty();
    default: return true;
    }
}

class Sheet {
public:
    Sheet(DatasheetRun& run, std::string_view mark) : run_(run), mark_(mark) {}

    Ext Show(Figure figure, const Ext& value) {
        Ext stored = Store(value);
        run_.figures.emplace_back(kKeys[figure], ReferenceFormatNumber(stored, mark_));
        return stored;
    }

private:
    // The caller's run is written directly, which is why figures survive a fault thrown later.
    DatasheetRun& run_;
    std::string mark_;
};

void Figures(const std::array<Value, kDatasheetTexts>& v, MassSource source, Sheet& sheet) {
    // Built on the first call, which ReferenceDatasheet makes with its ExtendedRange already in
    // place.
    static const Ext milli = NearestExtended("0.001");
    static const Ext piApprox = NearestExtended("3.1415");
    static const Ext twoPiApprox = NearestExtended("6.283");
    static const Ext soundSpeedCubed = SoundSpeedCubedInLitres();
    static const Ext intensityPerPercent = IntensityPerEfficiencyPercent();
    // Cms · Mms · ω² equals this constant, so either of the two follows from the other: ω = 200
    // and Mms = 25 give Cms = 1.
    const Ext complianceTimesMass(1e6);
    const Value& Fs = v[kFs];
    const Value& Rmax = v[kRmax];
    const Value& Re = v[kRe];
    const Value& F1 = v[kF1];
    const Value& F2 = v[kF2];
    // Dereferences Fs without a test; call it only where Fs is known to be present.
    const auto angular = [&] { return Checked(Mul(twoPiApprox, *Fs)); };
    const auto angularSquared = [&] {
        const Ext omega = angular();
        return Checked(Mul(omega, omega));
    };

    if (Fs) sheet.Show(kFsShown, *Fs);
    if (Rmax) sheet.Show(kRmaxShown, *Rmax);
    if (Re) sheet.Show(kReShown, *Re);

    Value Qms, Qes;
    // The measured set takes precedence. The given Q values need each other, and on that path Qts
    // is not shown.
    if (Rmax && Re && Fs && F1 && F2) {
        const Ext R0 = Store(Divide(*Rmax, *Re));
        const Ext product = Checked(Mul(SquareRoot(R0), *Fs));
        Qms = sheet.Show(kQms, Divide(product, Checked(Sub(*F2, *F1))));
        Qes = sheet.Show(kQes, Divide(*Qms, Checked(SubUi(R0, 1))));
        sheet.Show(kQts, Divide(*Qms, R0));
        sheet.Show(kEbp, Divide(*Fs, *Qes));
    } else if (v[kQmsGiven] && v[kQesGiven]) {
        Qms = sheet.Show(kQms, *v[kQmsGiven]);
        Qes = sheet.Show(kQes, *v[kQesGiven]);
        if (Fs) sheet.Show(kEbp, Divide(*Fs, *Qes));
    }

    Value Sd;
    // The diameter wins over a given area.
    if (v[kD]) {
        Ext radius = Divide(*v[kD], Ext(2.0));
        radius = Checked(Mul(radius, milli));
        Sd = sheet.Show(kSd, Checked(Mul(Checked(Mul(radius, radius)), piApprox)));
    } else if (v[kSdGiven]) {
        Sd = sheet.Show(kSd, *v[kSdGiven]);
    }

    Value Mms, Cms, boxVas;
    switch (source) {
    case MassSource::None: break;
    case MassSource::AddedMass:
        if (Fs && v[kM] && v[kFm]) {
            const Ext ratio = Divide(*Fs, *v[kFm]);
            const Ext q = Checked(SubUi(Checked(Mul(ratio, ratio)), 1));
            Mms = sheet.Show(kMms, Divide(*v[kM], q));
        }
        break;
    case MassSource::BoxVolume:
        if (Fs && v[kFc] && v[kVb]) {
            const Ext fcSquared = Checked(Mul(*v[kFc], *v[kFc]));
            const Ext fsSquared = Checked(Mul(*Fs, *Fs));
            // Stored now but shown only after the mass and compliance figures, which keeps the
            // order of the sheet. It needs no Sd, so Vas can appear without Mms.
            boxVas = Store(Checked(Mul(Checked(SubUi(Divide(fcSquared, fsSquared), 1)), *v[kVb])));
            if (Sd) {
                const Ext stiffnessArea = Checked(MulUi(Checked(Mul(*Sd, *Sd)), 142000));
                // Sd = 0.02 gives a divisor of 56.8, so a Vas of 28.4 yields Cms = 0.5.
                Cms = Store(Divide(*boxVas, stiffnessArea));
                Mms = sheet.Show(kMms, Divide(complianceTimesMass, Checked(Mul(angularSquared(), *Cms))));
            }
        }
        break;
    case MassSource::Known:
        if (v[kMmsGiven]) Mms = sheet.Show(kMms, *v[kMmsGiven]);
        break;
    }

    // Set already only by the box volume branch, where Mms was derived from Cms; otherwise Cms is
    // derived from Mms here.
    if (Cms) {
        sheet.Show(kCms, *Cms);
    } else if (Fs && Mms) {
        Cms = sheet.Show(kCms, Divide(complianceTimesMass, Checked(Mul(angularSquared(), *Mms))));
    }
    if (Fs && Mms && Qms) {
        const Ext mechanical = Checked(DivUi(Checked(Mul(angular(), *Mms)), 1000));
        sheet.Show(kRms, Divide(mechanical, *Qms));
    }
    if (Fs && Mms && Qes && Re) {
        const Ext mechanical = Checked(DivUi(Checked(Mul(angular(), *Mms)), 1000));
        // With ω · Mms = 5000, Re = 8 and Qes = 0.4 this is the root of 5 · 8 / 0.4 = 100, so Bl =
        // 10.
        sheet.Show(kBl, SquareRoot(Divide(Checked(Mul(mechanical, *Re)), *Qes)));
    }

    Value Vas;
    if (boxVas) {
        Vas = sheet.Show(kVas, *boxVas);
    } else if (Sd && Cms) {
        Vas = sheet.Show(kVas, Checked(Mul(Checked(MulUi(Checked(Mul(*Sd, *Sd)), 142000)), *Cms)));
    }

    if (Fs && Vas && Qes) {
        Ext numerator = Checked(Mul(angularSquared(), *Fs));
        // The factor 100 makes eta0 a percentage, the unit intensityPerPercent expects.
        numerator = Checked(MulUi(Checked(Mul(numerator, *Vas)), 100));
        const Ext eta0 = sheet.Show(kEta0, Divide(numerator, Checked(Mul(soundSpeedCubed, *Qes))));
        const Ext lgIntensity = ReferenceDecimalLogarithm(Checked(Mul(eta0, intensityPerPercent)));
        const Ext spl = sheet.Show(kSpl1W, Checked(MulUi(lgIntensity, 10)));
        if (Re) {
            // 2.83 V squared is about 8, so this is the power into Re against 1 W: 8 ohms add
            // nothing, 4 ohms add about 3.01 dB.
            const Ext lgPower = ReferenceDecimalLogarithm(Divide(Ext(8.0), *Re));
            sheet.Show(kSpl283, Checked(Add(spl, Checked(MulUi(lgPower, 10)))));
        }
    }
}

}  // namespace

std::string Describe(const DatasheetRun& run) {
    std::string text;
    for (const auto& [key, figure] : run.figures) text += key + "=" + Quoted(figure) + " ";
    // Index 0 is a real input, so only a negative value means that none failed.
    if (run.inputAtFault >= 0) {
        text += "input " + std::to_string(run.inputAtFault);
        text += " notice " + Quoted(run.notice) + " ";
    }
    AppendFault(text, run.fault, run.faultMessage);
    return text;
}

DatasheetRun ReferenceDatasheet(const DatasheetTexts& texts, std::string_view mark) {
    const ExtendedRange range;
    DatasheetRun run;
    std::array<Value, kDatasheetTexts> values;
    for (int i = 0; i < kDatasheetTexts; ++i) {
        const std::string& text = texts.texts[i];
        // Skipped inputs stay without a value, which Figures takes as missing. A text of blanks
        // alone is not empty and does reach the parser.
        if (text.empty() || !IsRead(texts, i)) continue;
        const std::optional<Ext> parsed = ReferenceParseNumber(ReferenceTrimBlanks(text), mark);
        values[i] = parsed ? StoreDouble(*parsed) : std::nullopt;
        if (!values[i]) {
            run.inputAtFault = i;
            // Quotes the text as given, blanks included, and returns before any figure is worked
            // out.
            run.notice = "Ошибка" + text;
            return run;
        }
    }
    Sheet sheet(run, mark);
    try {
        Figures(values, texts.massSource, sheet);
    } catch (const FaultRaised& raised) {
        run.fault = raised.fault;
        run.faultMessage = MessageOf(raised.fault);
    }
    return run;
}

}  // namespace differential

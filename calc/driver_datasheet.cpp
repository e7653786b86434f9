#include "driver_datasheet.h"

#include <optional>

#include "calculation_procedure.h"
#include "checked_arithmetic.h"
#include "decimal_logarithm.h"
#include "extended.h"
#include "number_text.h"

namespace calc {

namespace {

using In = DatasheetInput;
using Out = DatasheetFigure;

constexpr std::array<std::string_view, kDatasheetFigureCount> kKeys{"Fs",  "Rmax", "Re",     "Qms",      "Qes", "Qts",
                                                                    "EBP", "Sd",   "Mms",    "Cms",      "Rms", "Bl",
                                                                    "Vas", "eta0", "SPL_1W", "SPL_2.83V"};

// The window's constants as its pages use them, nearest extended values: π ≈ 3.1415, 2π ≈ 6.283.
const Extended kMilli = Extended(1) / 1000;
const Extended kPiApprox = Extended(31415) / 10000;
const Extended kTwoPiApprox = Extended(6283) / 1000;

// The window's air: its Vas factor 142000000 is ρc² = 142000 Pa per litre, its air load 575·Sd^1.5 g
// gives ρ = 1.2007 kg/m³, so c = 343.9 m/s and ρc = 412.92073 kg/(m²·s).
// With Sd in m², Cms in mm/N and Vas in l: Vas = 142000·Sd²·Cms.
const Extended kAirStiffness = 142000;
// Cms in mm/N times Mms in g is 10^6/ω².
const Extended kComplianceTimesMass = 1000000;
// c³ in l/s³: 3439³, exact, so that η0 = (2π)²·Fs³·Vas / (c³·Qes) takes Vas in l as it stands.
const Extended kSoundSpeedCubedInLitres = 40672093519;
// ρc / (2π·(20 µPa)²) per percent of η0: 412.92073 / (6.283·4·10^-10) / 100 = 41292073·10^6 / 25132.
const Extended kIntensityPerEfficiencyPercent = Extended(41292073000000) / 25132;

using Value = std::optional<double>;

// Only the texts of the chosen way to the mass are read, and Sd only where D is not given.
bool IsRead(const DatasheetInputs& inputs, In input) {
    switch (input) {
    case In::Sd: return inputs[In::D].empty();
    case In::AddedMass:
    case In::LoadedFm: return inputs.massSource == MovingMassSource::AddedMass;
    case In::BoxVolume:
    case In::BoxedFc: return inputs.massSource == MovingMassSource::BoxVolume;
    case In::Mms: return inputs.massSource == MovingMassSource::Known;
    case In::Qms:
    case In::Qes: return inputs[In::F1].empty() || inputs[In::F2].empty();
    default: return true;
    }
}

// The stored value of each text read; none where a text is not given or not read.
std::optional<std::array<Value, kDatasheetInputCount>> ReadInputs(const DatasheetInputs& inputs, DatasheetSink& sink) {
    std::array<Value, kDatasheetInputCount> values;
    for (std::size_t i = 0; i < kDatasheetInputCount; ++i) {
        const auto input = static_cast<In>(i);
        const std::string& text = inputs[input];
        if (text.empty() || !IsRead(inputs, input)) continue;
        values[i] = ConvertField(text);
        if (!values[i]) {
            sink.InputError(input, InputErrorNotice(text));
            return std::nullopt;
        }
    }
    return values;
}

}  // namespace

std::string_view DatasheetKey(DatasheetFigure figure) { return kKeys[static_cast<std::size_t>(figure)]; }

void CalculateDriverDatasheet(const DatasheetInputs& inputs, DatasheetSink& sink) {
    const auto values = ReadInputs(inputs, sink);
    if (!values) return;
    const auto given = [&](In input) { return (*values)[static_cast<std::size_t>(input)]; };
    const Value Fs = given(In::Fs), Rmax = given(In::Rmax), Re = given(In::Re), F1 = given(In::F1), F2 = given(In::F2),
                D = given(In::D), SdGiven = given(In::Sd), M = given(In::AddedMass), Fm = given(In::LoadedFm),
                Vb = given(In::BoxVolume), Fc = given(In::BoxedFc), MmsGiven = given(In::Mms),
                QmsGiven = given(In::Qms), QesGiven = given(In::Qes);
    // Each figure is stored as a double, and that double is what the later figures use.
    const auto show = [&](Out figure, Extended value) {
        const double stored = StoreDouble(value);
        sink.Figure(figure, FormatNumberInPlace(stored).View());
        return stored;
    };
    const auto angular = [&] { return kTwoPiApprox * *Fs; };

    if (Fs) show(Out::Fs, *Fs);
    if (Rmax) show(Out::Rmax, *Rmax);
    if (Re) show(Out::Re, *Re);

    Value Qms, Qes;
    if (Rmax && Re && Fs && F1 && F2) {
        // As the Q page computes them.
        const double R0 = StoreDouble(Divide(*Rmax, *Re));
        Qms = show(Out::Qms, Divide(SquareRoot(R0) * *Fs, Extended(*F2) - *F1));
        Qes = show(Out::Qes, Divide(*Qms, Extended(R0) - 1));
        show(Out::Qts, Divide(*Qms, R0));
        show(Out::EBP, Divide(*Fs, *Qes));
    } else if (QmsGiven && QesGiven) {
        Qms = show(Out::Qms, *QmsGiven);
        Qes = show(Out::Qes, *QesGiven);
        if (Fs) show(Out::EBP, Divide(*Fs, *Qes));
    }

    Value Sd;
    if (D) {
        // As the added-mass page computes it.
        const Extended radius = Extended(*D) / 2 * kMilli;
        Sd = show(Out::Sd, radius * radius * kPiApprox);
    } else if (SdGiven) {
        Sd = show(Out::Sd, *SdGiven);
    }

    Value Mms, Cms, boxVas;
    switch (inputs.massSource) {
    case MovingMassSource::None: break;
    case MovingMassSource::AddedMass:
        if (Fs && M && Fm) {
            // As the added-mass page computes its Mms, the air load included.
            const Extended ratio = Divide(*Fs, *Fm);
            Mms = show(Out::Mms, Divide(*M, ratio * ratio - 1));
        }
        break;
    case MovingMassSource::BoxVolume:
        if (Fs && Fc && Vb) {
            // Vas as the known-volume page computes it; the compliance follows from it, the mass from that.
            boxVas = StoreDouble((Divide(Extended(*Fc) * *Fc, Extended(*Fs) * *Fs) - 1) * *Vb);
            if (Sd) {
                Cms = StoreDouble(Divide(*boxVas, Extended(*Sd) * *Sd * kAirStiffness));
                const Extended omega = angular();
                Mms = show(Out::Mms, Divide(kComplianceTimesMass, omega * omega * *Cms));
            }
        }
        break;
    case MovingMassSource::Known:
        if (MmsGiven) Mms = show(Out::Mms, *MmsGiven);
        break;
    }

    if (Cms) {
        show(Out::Cms, *Cms);
    } else if (Fs && Mms) {
        const Extended omega = angular();
        Cms = show(Out::Cms, Divide(kComplianceTimesMass, omega * omega * *Mms));
    }
    if (Fs && Mms && Qms) show(Out::Rms, Divide(angular() * *Mms / 1000, *Qms));
    if (Fs && Mms && Qes && Re) show(Out::Bl, SquareRoot(Divide(angular() * *Mms / 1000 * *Re, *Qes)));

    Value Vas;
    if (boxVas) {
        Vas = show(Out::Vas, *boxVas);
    } else if (Sd && Cms) {
        Vas = show(Out::Vas, Extended(*Sd) * *Sd * kAirStiffness * *Cms);
    }

    if (Fs && Vas && Qes) {
        const Extended omega = angular();
        const double eta0 = show(Out::Eta0, Divide(omega * omega * *Fs * *Vas * 100, kSoundSpeedCubedInLitres * *Qes));
        const double spl = show(Out::Spl1W, DecimalLogarithm(eta0 * kIntensityPerEfficiencyPercent) * 10);
        // 2.83 V is √8 V: 8/Re W into Re.
        if (Re) show(Out::Spl2_83V, Extended(spl) + DecimalLogarithm(Divide(8, *Re)) * 10);
    }
}

}  // namespace calc

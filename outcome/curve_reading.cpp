/*
 * Turns a measurement file into the texts that the calculations take, in two steps. ReadCurveFile
 * must come first, as it stores the curve, the resonance and the Fs text that AddBandwidth then
 * uses. The numbers are kept beside the texts in the analysis.
 */
#include "curve_reading.h"

#include "calc/decimal_mark.h"
#include "curve/field_text.h"
#include "curve/impedance_file.h"
#include "curve/resonance.h"
#include "curve/resonance_warnings.h"

namespace outcome {

CurveReading ReadCurveFile(std::string_view bytes) {
    const std::string_view mark = calc::DecimalMark();
    CurveReading reading;
    reading.curve = curve::ReadImpedanceFile(bytes);
    const curve::Resonance resonance = curve::FindResonance(reading.curve);
    reading.analysis.resonance = resonance;
    reading.fs = curve::FieldText(resonance.fs, curve::kFrequencyDecimals, mark);
    reading.rmax = curve::FieldText(resonance.rmax, curve::kImpedanceDecimals, mark);
    reading.resonanceWarnings = curve::ResonanceWarnings(resonance, mark);
    return reading;
}

void AddBandwidth(CurveReading& reading, double re) {
    const std::string_view mark = calc::DecimalMark();
    // Needs a reading whose resonance is already set; the optional is dereferenced without a test.
    const curve::Resonance& resonance = *reading.analysis.resonance;
    const curve::Bandwidth bandwidth = curve::FindBandwidth(reading.curve, resonance, re);
    std::string f1 = curve::FieldText(bandwidth.f1, curve::kFrequencyDecimals, mark);
    std::string f2 = curve::FieldText(bandwidth.f2, curve::kFrequencyDecimals, mark);
    // The Q factors divide by the texts' F2 - F1 and their differences from Fs: a band narrower than
    // the texts' last place would turn into a division by zero.
    if (f1 == reading.fs || f2 == reading.fs)
        throw curve::CurveError(
            "Re слишком близко к Rmax: F1 и F2 не отличить от Fs с точностью до 0,01 Гц; проверьте Re.");
    // Taken from the unrounded frequencies, not the texts: F1 = 20, F2 = 45 and Fs = 30 give
    // sqrt(900)/30 = 1.
    const double symmetry = curve::PeakSymmetry(resonance, bandwidth);
    // The reading is changed only after the checks that throw CurveError, so a rejected Re leaves
    // its Fs and Rmax as they were.
    reading.analysis.re = re;
    reading.analysis.bandwidth = bandwidth;
    reading.f1 = std::move(f1);
    reading.f2 = std::move(f2);
    reading.symmetry = curve::FieldText(symmetry, 3, mark);
    // Judged on the number itself, so rounding to three decimals cannot tip the decision.
    reading.asymmetric = curve::PeakLeans(symmetry);
}

std::string AsymmetryWarning(const CurveReading& reading) {
    // The symmetry is unset until AddBandwidth has succeeded; a "?" then stands in its place.
    return "Пик несимметричен: √(F1·F2)/Fs = " + reading.symmetry.value_or("?") +
           ". Добротности по этой кривой могут быть неточны (индуктивность катушки, шум).";
}

}  // namespace outcome

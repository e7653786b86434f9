#include "curve_reading.h"

#include <cmath>

#include "calc/checked_arithmetic.h"
#include "calc/decimal_mark.h"
#include "calc/exceptions.h"
#include "calc/number_text.h"
#include "curve/field_text.h"
#include "curve/impedance_file.h"
#include "curve/resonance.h"

namespace outcome {

std::optional<double> FieldValue(std::string_view text) {
    try {
        return calc::StoreDouble(calc::ParseNumber(calc::TrimBlanks(text)));
    } catch (const calc::Exception&) {
        return std::nullopt;
    }
}

CurveReading ReadResonance(std::string_view bytes) {
    const std::string_view mark = calc::DecimalMark();
    CurveReading reading;
    reading.curve = curve::ReadImpedanceFile(bytes);
    const curve::Resonance resonance = curve::FindResonance(reading.curve);
    reading.found.resonance = resonance;
    reading.fs = curve::FieldText(resonance.fs, curve::kFrequencyDecimals, mark);
    reading.rmax = curve::FieldText(resonance.rmax, curve::kImpedanceDecimals, mark);
    return reading;
}

void ReadBandwidth(CurveReading& reading, double re) {
    const std::string_view mark = calc::DecimalMark();
    const curve::Resonance& resonance = *reading.found.resonance;
    const curve::Bandwidth bandwidth = curve::FindBandwidth(reading.curve, resonance, re);
    const double symmetry = curve::PeakSymmetry(resonance, bandwidth);
    reading.found.re = re;
    reading.found.bandwidth = bandwidth;
    reading.f1 = curve::FieldText(bandwidth.f1, curve::kFrequencyDecimals, mark);
    reading.f2 = curve::FieldText(bandwidth.f2, curve::kFrequencyDecimals, mark);
    reading.symmetry = curve::FieldText(symmetry, 3, mark);
    reading.asymmetric = std::abs(symmetry - 1) > curve::kSymmetryTolerance;
}

CurveReading ReadCurveForFields(std::string_view bytes, std::string_view reText) {
    CurveReading reading = ReadResonance(bytes);
    if (const std::optional<double> re = FieldValue(reText)) ReadBandwidth(reading, *re);
    return reading;
}

std::string AsymmetryWarning(const CurveReading& reading) {
    return "Пик несимметричен: √(F1·F2)/Fs = " + reading.symmetry.value_or("?") +
           ". Добротности по этой кривой могут быть неточны (индуктивность катушки, шум).";
}

}  // namespace outcome

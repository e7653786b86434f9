// ReadImpedanceFile, FindResonance and FindBandwidth on arbitrary bytes: every failure is a
// CurveError with a message, every curve read has strictly rising positive finite frequencies and
// magnitudes, every reading lies inside the measured range with F1 < Fs < F2, and each found value
// can be written as a field's text.
// Input: a byte that picks Re (0 to 25.5 ohms in steps of 0.1), then the file's bytes.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "curve/field_text.h"
#include "curve/impedance_file.h"
#include "curve/resonance.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const double re = data[0] / 10.0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        const curve::ImpedanceCurve curve = curve::ReadImpedanceFile(bytes);
        const auto& points = curve.points;
        fuzz::Require(points.size() >= 3, [] { return std::string("a curve of fewer than three points was read"); });
        for (std::size_t i = 0; i < points.size(); ++i) {
            const curve::CurvePoint& point = points[i];
            fuzz::Require(
                std::isfinite(point.frequency) && point.frequency > 0 && std::isfinite(point.magnitude) &&
                    point.magnitude > 0 && (curve.hasPhase ? std::isfinite(point.phase) : std::isnan(point.phase)),
                [&] { return "point " + std::to_string(i) + " is not finite, above zero and with its phase"; });
            fuzz::Require(i == 0 || point.frequency > points[i - 1].frequency,
                          [&] { return "frequency " + std::to_string(i) + " does not rise"; });
        }
        const curve::Resonance resonance = curve::FindResonance(curve);
        fuzz::Require(resonance.fs >= points.front().frequency && resonance.fs <= points.back().frequency &&
                          std::isfinite(resonance.rmax) && resonance.rmax > 0,
                      [&] { return "resonance " + std::to_string(resonance.fs) + " Hz is outside the range"; });
        // The field's text, read back, is the value rounded to its decimals.
        const auto checkFieldText = [](double value, int decimals) {
            const std::string text = curve::FieldText(value, decimals, ".");
            const double tolerance = 0.5 * std::pow(10.0, -decimals) + std::fabs(value) * 0x1p-52;
            fuzz::Require(std::fabs(std::strtod(text.c_str(), nullptr) - value) <= tolerance,
                          [&] { return "the field text " + text + " is not the value rounded"; });
        };
        checkFieldText(resonance.fs, curve::kFrequencyDecimals);
        checkFieldText(resonance.rmax, curve::kImpedanceDecimals);
        const curve::Bandwidth bandwidth = curve::FindBandwidth(curve, resonance, re);
        checkFieldText(bandwidth.f1, curve::kFrequencyDecimals);
        checkFieldText(bandwidth.f2, curve::kFrequencyDecimals);
        fuzz::Require(points.front().frequency <= bandwidth.f1 && bandwidth.f1 < resonance.fs &&
                          resonance.fs < bandwidth.f2 && bandwidth.f2 <= points.back().frequency,
                      [&] {
                          return "F1 " + std::to_string(bandwidth.f1) + ", Fs " + std::to_string(resonance.fs) +
                                 ", F2 " + std::to_string(bandwidth.f2) + " are not in order inside the range";
                      });
        fuzz::Require(std::isfinite(curve::PeakSymmetry(resonance, bandwidth)),
                      [] { return std::string("the symmetry is not finite"); });
    } catch (const curve::CurveError& error) {
        fuzz::Require(std::string_view(error.what()).size() > 0, [] { return std::string("an empty message"); });
    }
    return 0;
}

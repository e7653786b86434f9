// ReadImpedanceFile, FindResonance, FindBandwidth and the plot on arbitrary bytes: every failure is a
// CurveError with a message, every curve read has strictly rising positive finite frequencies and
// magnitudes, every reading lies inside the measured range with F1 < Fs < F2, each found value can be
// written as a field's text, and the plot of what was found is drawn without an exception as one SVG
// document with no NaN or infinity written in it.
// Input: a byte that picks Re (0 to 25.5 ohms in steps of 0.1), then the file's bytes.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include "curve/curve_analysis.h"
#include "curve/field_text.h"
#include "curve/impedance_file.h"
#include "curve/resonance.h"
#include "fuzz_check.h"
#include "plot/curve_plot.h"

namespace {

// What the plot writer promises for any curve the reader gave and any analysis of it.
void CheckPlot(const curve::ImpedanceCurve& curve, const curve::CurveAnalysis& analysis) {
    std::string svg;
    try {
        svg = plot::CurvePlotSvg(curve, analysis, ",");
    } catch (const std::exception& error) {
        fuzz::Fail(std::string("the plot writer threw: ") + error.what());
    }
    fuzz::Require(svg.starts_with("<svg") || svg.starts_with("<?xml"),
                  [&] { return "the plot starts with " + svg.substr(0, 40); });
    fuzz::Require(svg.ends_with("</svg>\n"), [] { return std::string("the plot does not end with </svg>"); });
    // The writer's own texts are Russian or markup; a Latin "nan" or "inf" can only be a number.
    std::string lower(svg.size(), '\0');
    std::transform(svg.begin(), svg.end(), lower.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    for (const char* word : {"nan", "inf"}) {
        const std::size_t at = lower.find(word);
        fuzz::Require(at == std::string::npos,
                      [&] { return "the plot writes " + svg.substr(at > 20 ? at - 20 : 0, 44); });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const double re = data[0] / 10.0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto checkMessage = [](const curve::CurveError& error) {
        fuzz::Require(std::string_view(error.what()).size() > 0, [] { return std::string("an empty message"); });
    };
    curve::ImpedanceCurve curve;
    try {
        curve = curve::ReadImpedanceFile(bytes);
    } catch (const curve::CurveError& error) {
        checkMessage(error);
        return 0;
    }
    const auto& points = curve.points;
    fuzz::Require(points.size() >= 3, [] { return std::string("a curve of fewer than three points was read"); });
    for (std::size_t i = 0; i < points.size(); ++i) {
        const curve::CurvePoint& point = points[i];
        fuzz::Require(std::isfinite(point.frequency) && point.frequency > 0 && std::isfinite(point.magnitude) &&
                          point.magnitude > 0 &&
                          (curve.hasPhase ? std::isfinite(point.phase) : std::isnan(point.phase)),
                      [&] { return "point " + std::to_string(i) + " is not finite, above zero and with its phase"; });
        fuzz::Require(i == 0 || point.frequency > points[i - 1].frequency,
                      [&] { return "frequency " + std::to_string(i) + " does not rise"; });
    }
    curve::CurveAnalysis analysis;
    try {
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
        analysis.resonance = resonance;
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
        analysis.re = re;
        analysis.bandwidth = bandwidth;
    } catch (const curve::CurveError& error) {
        checkMessage(error);
    }
    // The program draws a curve whose resonance was found, with the bandwidth where Re gave one.
    if (analysis.resonance) CheckPlot(curve, analysis);
    return 0;
}

/*
 * Builds a loudspeaker driver's impedance from an equivalent circuit, samples it over a frequency
 * grid and prints the curve as text. A Driver goes through Impedance or one of its variants at
 * each grid frequency, ModelCurve or SampledCurve turns the complex values into magnitude and
 * degrees, and WriteCurveFile formats them. The functions share no mutable state, so they can be
 * called in any order, and equal arguments give equal results, noise included, because the
 * generator is seeded anew for each curve.
 */
#include "loudspeaker_model.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <random>

namespace loudspeaker_model {

namespace {

// The C locale's printf, which these test programs never change.
std::string Number(double value, int digits, char mark) {
    char buffer[64];
    // %g drops trailing zeros and turns to an exponent for extreme values: with 7 digits, 20000
    // stays "20000" and 0.00001 becomes "1e-05".
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    std::string text = buffer;
    for (char& c : text)
        if (c == '.') c = mark;
    return text;
}

// jω(Le + Leb) + (Ke·√(jω) ∥ Rss).
std::complex<double> CoilImpedance(const Driver& driver, double omega) {
    const std::complex<double> inductance(0, omega * (driver.le + driver.leb));
    if (driver.ke == 0) return inductance;
    const std::complex<double> semi = driver.ke * std::sqrt(std::complex<double>(0, omega));
    // A zero rss means that there is no shunt. The parallel formula would read it as a short
    // circuit and cancel the semi-inductance.
    return inductance + (driver.rss == 0 ? semi : semi * driver.rss / (semi + driver.rss));
}

}  // namespace

std::complex<double> Impedance(const Driver& driver, double frequency) {
    const double omegaS = 2 * std::numbers::pi * driver.fs;
    // The definitions of Qes, ωs and Qms solved in turn for Cmes, Lces and Res. Each line needs
    // the one before, and fs, qes and re must not be zero.
    const double cmes = driver.qes / (omegaS * driver.re);
    const double lces = 1 / (omegaS * omegaS * cmes);
    const double res = driver.qms / (omegaS * cmes);
    const double omega = 2 * std::numbers::pi * frequency;
    // At fs the two reactive terms cancel and leave 1/Res. The fixture driver has Res = 6.2 · 4.5
    // / 0.45 = 62 ohms, so its impedance there is 68.2 ohms.
    const std::complex<double> admittance(1 / res, omega * cmes - 1 / (omega * lces));
    return driver.re + CoilImpedance(driver, omega) + 1.0 / admittance;
}

double ModelRmax(const Driver& driver) { return driver.re * (1 + driver.qms / driver.qes); }

Driver WithAddedMass(const Driver& driver, double mms, double addedMass) {
    // For the fixture's 20 g and 8 g the scale is sqrt(20/28) ≈ 0.845: fs falls from 42 to about
    // 35.5 Hz and qes rises from 0.45 to about 0.532. Both Qs change by the same factor, so the
    // height of the peak stays the same.
    const double scale = std::sqrt(mms / (mms + addedMass));
    Driver loaded = driver;
    loaded.fs *= scale;
    loaded.qms /= scale;
    loaded.qes /= scale;
    return loaded;
}

Driver InClosedBox(const Driver& driver, double alpha) {
    // With alpha = 2 the scale is about 1.732, which takes fs from 42 to about 72.7 Hz and qes
    // from 0.45 to about 0.779.
    const double scale = std::sqrt(1 + alpha);
    Driver boxed = driver;
    boxed.fs *= scale;
    boxed.qms *= scale;
    boxed.qes *= scale;
    return boxed;
}

std::vector<double> LogGrid(double low, double high, int perOctave) {
    std::vector<double> frequencies;
    // Computing every frequency from k keeps rounding errors from adding up along the grid. The
    // break is the only way out, so `low` and `perOctave` must be positive.
    for (int k = 0;; ++k) {
        const double f = low * std::exp2(static_cast<double>(k) / perOctave);
        // The slack keeps a last point that rounding has pushed just above `high`. `high` itself
        // is not added when it falls between steps: 10 to 20000 Hz at 24 per octave gives 264
        // points, the last near 19897 Hz.
        if (f > high * (1 + 1e-12)) break;
        frequencies.push_back(f);
    }
    return frequencies;
}

std::vector<double> LinearGrid(double low, double high, std::size_t count) {
    std::vector<double> frequencies(count);
    // Both ends are included: 10 to 20 with a count of 5 gives 10, 12.5, 15, 17.5 and 20.
    for (std::size_t k = 0; k < count; ++k)
        frequencies[k] = low + (high - low) * static_cast<double>(k) / static_cast<double>(count - 1);
    return frequencies;
}

std::vector<double> LogSpacedGrid(double low, double high, std::size_t count) {
    // A single point would make the exponent below 0/0.
    if (count == 1) return {low};
    std::vector<double> frequencies(count);
    // Neighbours differ by a constant ratio: 10 to 1000 with a count of 3 gives 10, 100 and 1000.
    for (std::size_t k = 0; k < count; ++k)
        frequencies[k] = low * std::pow(high / low, static_cast<double>(k) / static_cast<double>(count - 1));
    return frequencies;
}

curve::ImpedanceCurve ModelCurve(const Driver& driver, const std::vector<double>& frequencies, double noise,
                                 std::uint32_t seed) {
    std::mt19937 random(seed);
    // The distribution requires a positive deviation; the 1 only satisfies that, as nothing is
    // drawn without noise.
    std::normal_distribution<double> deviation(0, noise > 0 ? noise : 1);
    curve::ImpedanceCurve curve;
    curve.hasPhase = true;
    for (const double f : frequencies) {
        std::complex<double> z = Impedance(driver, f);
        if (noise > 0) {
            // Two statements fix the order of the draws, which is unspecified between the
            // arguments of one call.
            const double real = deviation(random);
            const double imaginary = deviation(random);
            z *= std::complex<double>(1 + real, imaginary);
        }
        curve.points.push_back({f, std::abs(z), std::arg(z) * 180 / std::numbers::pi});
    }
    return curve;
}

std::string WriteCurveFile(const curve::ImpedanceCurve& curve, FileShape shape, int digits) {
    enum class Columns { MagnitudePhase, RealImaginary, Five };
    // These defaults describe a tab-separated file with decimal points, degrees, hertz and LF.
    // Each case below changes just what its shape does differently, and the single loop after the
    // switch serves them all.
    const char* header = "";
    char mark = '.';
    const char* separator = "\t";
    const char* lineEnd = "\n";
    bool radians = false;
    bool phase = curve.hasPhase;
    Columns columns = Columns::MagnitudePhase;
    double frequencyUnit = 1;
    const char* comment = "";  // written after every tenth data line
    switch (shape) {
    case FileShape::TabRadians:
        header = "Freq\tZ_abs\tZ_rad\n";
        radians = true;
        break;
    case FileShape::SpaceDegrees:
        header = "Freq(Hz) Impedance(ohm) Phase(deg)\n";
        separator = " ";
        break;
    case FileShape::CommentedDegrees:
        header = "* Impedance measurement\n* Frequency, magnitude, phase in degrees\n# written by the model\n";
        separator = "\t ";
        break;
    case FileShape::SemicolonComma:
        mark = ',';
        separator = ";";
        break;
    case FileShape::CommaPoint: separator = ","; break;
    case FileShape::TabComma: mark = ','; break;
    case FileShape::MagnitudeOnly:
        separator = " ";
        phase = false;
        break;
    case FileShape::ReImSpaces:
        header = "Freq(Hz) Re(Ohm) Im(Ohm)\n";
        separator = " ";
        columns = Columns::RealImaginary;
        break;
    case FileShape::RsXsCommas:
        header = "Frequency (Hz),Rs (Ohm),Xs (Ohm)\n";
        separator = ",";
        columns = Columns::RealImaginary;
        break;
    case FileShape::FiveColumns:
        header = "Frequency,Real,Imag,Magnitude,Phase\n";
        separator = ",";
        columns = Columns::Five;
        break;
    case FileShape::KilohertzTabs:
        header = "Freq[kHz]\t|Z|\tPhase\n";
        // A divisor, so 20000 Hz is written as 20.
        frequencyUnit = 1000;
        break;
    case FileShape::KilohertzSpaced:
        header = "Frequency (kHz) Impedance (Ohm) Phase (deg)\n";
        separator = " ";
        frequencyUnit = 1000;
        break;
    case FileShape::CrCrLf:
        header = "Freq Z Phase\r\r\n";
        separator = " ";
        lineEnd = "\r\r\n";
        break;
    case FileShape::MatlabComments:
        header = "% impedance of the model\n% f, |Z|, phase\n";
        comment = "% next sweep step\n";
        break;
    case FileShape::RadianInAComment:
        // The word Radian stands only in the comment line; `radians` stays false and the phases
        // are in degrees.
        header = "* Driver: Radian 475\nFreq(Hz) Z(Ohm) Phase(degrees)\n";
        separator = " ";
        break;
    case FileShape::Utf16Unmarked:
        header = "Freq Z Phase\r\n";
        lineEnd = "\r\n";
        break;
    }
    std::string text = header;
    for (std::size_t i = 0; i < curve.points.size(); ++i) {
        const curve::CurvePoint& point = curve.points[i];
        // The curve holds polar values, so the parts are recovered here: 10 ohms at 30 degrees
        // gives about 8.66 and 5.
        const double angle = point.phase * std::numbers::pi / 180;
        const double real = point.magnitude * std::cos(angle);
        const double imaginary = point.magnitude * std::sin(angle);
        text += Number(point.frequency / frequencyUnit, digits, mark);
        // The separator goes before the value, so a line starts with its frequency and has no
        // separator at its end.
        const auto column = [&](double value) {
            text += separator;
            text += Number(value, digits, mark);
        };
        if (columns != Columns::MagnitudePhase) {
            column(real);
            column(imaginary);
        }
        if (columns != Columns::RealImaginary) {
            column(point.magnitude);
            if (phase) column(radians ? angle : point.phase);
        }
        text += lineEnd;
        if (i % 10 == 9) text += comment;
    }
    if (shape == FileShape::Utf16Unmarked) {
        std::string utf16;
        // A zero byte after each character makes UTF-16 LE only because the headers and numbers
        // are pure ASCII. It is done last so that line ends and separators are widened too.
        for (const char c : text) {
            utf16 += c;
            utf16 += '\0';
        }
        return utf16;
    }
    return text;
}

std::vector<FixtureFile> FixtureFiles() {
    // All the files share this grid and seven digits, and ModelCurve adds no noise by default, so
    // the texts come out the same on each call.
    const std::vector<double> grid = LogGrid(10, 20000, 24);
    const Driver loaded = WithAddedMass(kFixtureDriver, kFixtureMms, kFixtureAddedMass);
    const Driver boxed = InClosedBox(kFixtureDriver, kFixtureBoxAlpha);
    return {
        {"free_air.zma", kFixtureDriver,
         WriteCurveFile(ModelCurve(kFixtureDriver, grid), FileShape::CommentedDegrees, 7)},
        {"added_mass.zma", loaded, WriteCurveFile(ModelCurve(loaded, grid), FileShape::CommentedDegrees, 7)},
        {"in_box.txt", boxed, WriteCurveFile(ModelCurve(boxed, grid), FileShape::SemicolonComma, 7)},
        {"free_air_re_im.csv", kFixtureDriver,
         WriteCurveFile(ModelCurve(kFixtureDriver, grid), FileShape::RsXsCommas, 7)},
        {"free_air_khz.txt", kFixtureDriver,
         WriteCurveFile(ModelCurve(kFixtureDriver, grid), FileShape::KilohertzSpaced, 7)},
    };
}

std::complex<double> VentedBoxImpedance(const Driver& driver, double alpha, double fb, double frequency) {
    const double omegaS = 2 * std::numbers::pi * driver.fs;
    const double cmes = driver.qes / (omegaS * driver.re);
    const double lces = 1 / (omegaS * omegaS * cmes);
    const double res = driver.qms / (omegaS * cmes);
    const double lceb = lces / alpha;
    const double omegaB = 2 * std::numbers::pi * fb;
    // Chosen so that the box's compliance and the port's mass resonate at fb.
    const double cmep = 1 / (omegaB * omegaB * lceb);
    const double omega = 2 * std::numbers::pi * frequency;
    const std::complex<double> j(0, 1);
    // The last term is the series branch of box and port. Close to fb its impedance nears zero,
    // which shorts the motional part and leaves Re and the coil.
    const std::complex<double> admittance =
        1 / res + j * omega * cmes + 1.0 / (j * omega * lces) + 1.0 / (j * omega * lceb + 1.0 / (j * omega * cmep));
    return driver.re + CoilImpedance(driver, omega) + 1.0 / admittance;
}

std::complex<double> SeriesCapacitorImpedance(const Driver& driver, double farads, double frequency) {
    // The reactance is negative and shrinks with frequency: 10 µF at 1000 Hz adds about −15.9j
    // ohms. Neither `farads` nor `frequency` may be zero.
    return Impedance(driver, frequency) + std::complex<double>(0, -1 / (2 * std::numbers::pi * frequency * farads));
}

// Takes a callable so that functions with further arguments, such as VentedBoxImpedance, can be
// sampled once the caller has bound them.
curve::ImpedanceCurve SampledCurve(const std::function<std::complex<double>(double)>& impedance,
                                   const std::vector<double>& frequencies) {
    curve::ImpedanceCurve curve;
    curve.hasPhase = true;
    for (const double f : frequencies) {
        const std::complex<double> z = impedance(f);
        curve.points.push_back({f, std::abs(z), std::arg(z) * 180 / std::numbers::pi});
    }
    return curve;
}

}  // namespace loudspeaker_model

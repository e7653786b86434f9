/*
 * Sets a fitted driver model beside the three-point reading, as result texts, a curve for the plot
 * and warnings. FitOrWarn makes the fit or records why there is none; the other functions work
 * from a fit already made. AddFitResults gets its texts from FitResultTexts, appends them to the
 * run, then weighs the model against the reading's Fs and against the Qms and Qes found in the
 * run, so those two must be in the results before it is called.
 */
#include "driver_fit_report.h"

#include <cmath>
#include <complex>
#include <string_view>

#include "calc/calculation_procedure.h"
#include "calc/decimal_mark.h"
#include "curve/field_text.h"

namespace outcome {

namespace {

constexpr int kFitDigits = 4;
// Beyond these the curve is not one driver in free air: the model misses it, or finds another resonance.
constexpr double kResidualLimit = 0.05;
// A share of the reading's Fs: at 50 Hz the model may be off by 1 Hz before the warning comes.
constexpr double kFsDifferenceLimit = 0.02;
// Beyond this, with a curve the model follows, the three-point Q factors are the biased ones.
constexpr double kQDifferenceLimit = 0.10;

std::string Significant(double value) { return curve::SignificantText(value, kFitDigits, calc::DecimalMark()); }

std::string Percent(double fraction) { return curve::FieldText(fraction * 100, 2, calc::DecimalMark()) + " %"; }

// The value of a result the run holds, where it holds one that is a number.
std::optional<double> ResultValue(const Outcome& run, std::string_view key) {
    // The first result with the key decides. The number is read back from the shown text, so
    // comparisons use the rounded figure.
    for (const Result& result : run.results)
        if (result.key == key) return calc::ConvertField(result.text);
    return std::nullopt;
}

// The reference must be positive, as a negative one would put every result below the limits. The
// two arguments are not interchangeable: 60 against 50 gives 0.2, 50 against 60 about 0.17.
double RelativeDifference(double value, double reference) { return std::fabs(value - reference) / reference; }

}  // namespace

FitTexts FitResultTexts(const curve::DriverFit& fit) {
    const curve::DriverModel& model = fit.model;
    // Filled by position, and every member is a string, so a swapped pair would still compile:
    // keep the order of FitTexts. The factor 1000 gives Leb in mH (0.0005 becomes 0.5), and 100
    // gives the residual in percent.
    return {Significant(model.fs),          Significant(model.qms),     Significant(model.qes),
            Significant(fit.qts),           Significant(model.re),      Significant(model.coil.leb * 1000),
            Significant(model.coil.ke),     Significant(model.coil.rss), curve::FieldText(fit.residual * 100, 2,
                                                                                           calc::DecimalMark())};
}

std::optional<curve::DriverFit> FitOrWarn(const curve::ImpedanceCurve& curve, const curve::Resonance& resonance,
                                          std::optional<double> re, std::vector<std::string>& warnings) {
    try {
        return curve::FitDriver(curve, resonance, re);
    } catch (const curve::CurveError& error) {
        // Only a CurveError becomes a warning and lets the run go on without a model; any other
        // exception passes to the caller.
        warnings.push_back(std::string(error.what()) + " Параметры даны по трём точкам, без проверки моделью.");
        return std::nullopt;
    }
}

std::vector<curve::CurvePoint> FittedCurve(const curve::DriverFit& fit, const curve::ImpedanceCurve& curve,
                                           double readingFs) {
    std::vector<curve::CurvePoint> fitted;
    for (const curve::CurvePoint& point : curve.points) {
        // Both ends belong to the band: a reading of 40 Hz keeps the points from 10 to 400 Hz.
        if (point.frequency < readingFs / 4 || point.frequency > readingFs * 10) continue;
        // By a square root rather than hypot, whose last bit differs between C libraries.
        const std::complex<double> z = curve::DriverModelImpedance(fit.model, point.frequency);
        const double magnitude = std::sqrt(z.real() * z.real() + z.imag() * z.imag());
        if (std::isfinite(magnitude)) fitted.push_back({point.frequency, magnitude, std::nan(""), 0});
    }
    return fitted;
}

std::string ReFromFitWarning(const FitTexts& texts) {
    return "Re не задано: Re = " + texts.re + " Ом, Qms = " + texts.qms + " и Qes = " + texts.qes +
           " взяты из подобранной модели; по ним же посчитано то, что от них зависит.";
}

void AddFitResults(const curve::DriverFit& fit, double readingFs, Outcome& run) {
    const FitTexts texts = FitResultTexts(fit);
    run.results.push_back({"fit_Fs", texts.fs});
    run.results.push_back({"fit_Qms", texts.qms});
    run.results.push_back({"fit_Qes", texts.qes});
    run.results.push_back({"fit_Qts", texts.qts});
    if (fit.reFitted) run.results.push_back({"fit_Re", texts.re});
    run.results.push_back({"fit_Leb", texts.leb});
    run.results.push_back({"fit_Ke", texts.ke});
    run.results.push_back({"fit_Rss", texts.rss});
    run.results.push_back({"fit_residual", texts.residual});

    const double fsDifference = RelativeDifference(fit.model.fs, readingFs);
    // Either limit is enough. A model at 51.5 Hz against a reading of 50 Hz differs by 0.03 and
    // warns even with a small residual.
    if (fit.residual > kResidualLimit || fsDifference > kFsDifferenceLimit) {
        std::string warning = "Кривая не похожа на один динамик на открытом воздухе (ящик, два динамика, "
                              "испорченный файл): модель расходится с ней на ";
        warning += Percent(fit.residual) + ", её Fs = " + texts.fs + " Гц против " +
                   curve::FieldText(readingFs, curve::kFrequencyDecimals, calc::DecimalMark()) +
                   " Гц по пику. Параметры по такой кривой теряют смысл.";
        run.warnings.push_back(std::move(warning));
        // A model that misses the curve is no measure for the Q factors, so they are not compared.
        return;
    }
    // With Re fitted, the run's Q factors are the model's own, as ReFromFitWarning tells the user,
    // and comparing them would prove nothing.
    if (fit.reFitted) return;
    const std::optional<double> qms = ResultValue(run, "Qms"), qes = ResultValue(run, "Qes");
    if (!qms || !qes) return;
    // The model is the reference here, and one factor is enough: Qms 5.6 against the model's 5
    // differs by 0.12 and warns.
    if (RelativeDifference(*qms, fit.model.qms) > kQDifferenceLimit ||
        RelativeDifference(*qes, fit.model.qes) > kQDifferenceLimit) {
        std::string warning = "Добротности по трём точкам искажены индуктивностью катушки: модель даёт Qms = ";
        warning += texts.qms + " и Qes = " + texts.qes + ", она совпадает с кривой до " + Percent(fit.residual) +
                   "; верьте добротностям модели.";
        run.warnings.push_back(std::move(warning));
    }
}

}  // namespace outcome

#include "datasheet_run.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "calc/calculation_procedure.h"
#include "calc/decimal_mark.h"
#include "calc/exceptions.h"
#include "calc/fault_report_text.h"
#include "curve/coil_inductance.h"
#include "curve/driver_fit.h"
#include "curve/field_text.h"
#include "curve/impedance_curve.h"
#include "curve_reading.h"
#include "driver_fit_report.h"
#include "plot/curve_plot.h"

namespace outcome {

namespace {

using calc::DatasheetFigure;
using calc::DatasheetInput;
using calc::MovingMassSource;

constexpr auto kDatasheetKeys = std::to_array<std::string_view>(
    {"Fs",     "Rmax",    "Re",      "Qms",     "Qes",      "Qts",    "EBP",    "Le1k",   "Le10k",
     "Sd",     "Mms",     "Cms",     "Rms",     "Bl",       "Vas",    "eta0",   "SPL_1W", "SPL_2.83V",
     "fit_Fs", "fit_Qms", "fit_Qes", "fit_Qts", "fit_Re",   "fit_Leb", "fit_Ke", "fit_Rss", "fit_residual"});

// The frequencies a measurement program prints the coil's inductance at.
constexpr std::array<std::pair<std::string_view, double>, 2> kInductanceFrequencies{{{"Le1k", 1000}, {"Le10k", 10000}}};

// The datasheet's figures as results, and its input error or fault as the run's.
class ResultSink final : public calc::DatasheetSink {
public:
    explicit ResultSink(Outcome& run) : run_(run) {}

    void Figure(DatasheetFigure figure, std::string_view text) override {
        run_.results.push_back({calc::DatasheetKey(figure), std::string(text)});
    }
    void InputError(DatasheetInput input, std::string_view notice) override {
        run_.status = Status::InputError;
        run_.error.field = InputKey(input);
        run_.error.message = notice;
    }

private:
    // The name a user gave the value under, as the command's options and a batch's columns call it.
    static std::string_view InputKey(DatasheetInput input) {
        switch (input) {
        case DatasheetInput::Re: return "Re";
        case DatasheetInput::D: return "D";
        case DatasheetInput::Sd: return "Sd";
        case DatasheetInput::AddedMass: return "Mass";
        case DatasheetInput::BoxVolume: return "Vb";
        case DatasheetInput::Mms: return "Mms";
        default: return "File";  // a text the reading of a file gave
        }
    }
    Outcome& run_;
};

// A reading's error as the run's, naming the file it is in.
void TakeCurveError(const curve::CurveError& error, const MeasurementFile& file, Outcome& run) {
    run.status = Status::CurveError;
    run.error.file = file.name;
    run.error.message = error.what();
    run.error.line = error.line();
}

// The second file's resonance, Fm below Fs or Fc above it, as the text the calculation reads; none
// after an error, which the run then holds.
std::optional<std::string> SecondResonance(const MeasurementFile& file, std::string_view field, bool below,
                                           const CurveReading& freeAir, Outcome& run) {
    try {
        const CurveReading reading = ReadCurveFile(file.bytes);
        for (const std::string& warning : reading.resonanceWarnings) run.warnings.push_back(file.name + ": " + warning);
        // Compared as the texts the engine reads: two resonances apart by less than their last place
        // would make it divide by zero.
        const double fs = *calc::ConvertField(freeAir.fs), other = *calc::ConvertField(reading.fs);
        if (below ? other < fs : other > fs) return reading.fs;
        run.status = Status::InputError;
        run.error.field = field;
        run.error.file = file.name;
        run.error.message = std::string(below ? "резонанс с грузом Fm = " : "резонанс в ящике Fc = ") + reading.fs +
                            " Гц в файле " + file.name + (below ? " не ниже" : " не выше") + " Fs = " + freeAir.fs +
                            " Гц: " + (below ? "груз на диффузоре понижает резонанс" : "закрытый ящик повышает резонанс") +
                            "; проверьте файл.";
    } catch (const curve::CurveError& error) {
        TakeCurveError(error, file, run);
    }
    return std::nullopt;
}

// Le1k and Le10k where the curve gives them, placed after EBP among the datasheet's figures.
void InsertInductances(const curve::ImpedanceCurve& curve, Outcome& run) {
    std::vector<Result> inductances;
    for (const auto& [key, frequency] : kInductanceFrequencies) {
        const std::optional<double> henries = curve::InductanceAt(curve, frequency);
        if (!henries) continue;
        // A curve that is capacitive there (the motional part, a series capacitor) gives a negative one.
        const std::string size = curve::FieldText(std::fabs(*henries) * 1000, 3, calc::DecimalMark());
        std::string text(*henries < 0 && size.find_first_of("123456789") != std::string::npos ? "-" : "");
        inductances.push_back({key, text.append(size)});
    }
    const auto after = std::find_if(run.results.begin(), run.results.end(), [](const Result& result) {
        return std::find(kDatasheetKeys.begin(), kDatasheetKeys.end(), result.key) >
               std::find(kDatasheetKeys.begin(), kDatasheetKeys.end(), "EBP");
    });
    run.results.insert(after, inductances.begin(), inductances.end());
}

// The engine's inputs: the reading's texts, the user's, and where no Re is given the fit's Re and Q
// factors; the second file's resonance is added by AddSecondResonance.
calc::DatasheetInputs EngineInputs(const DatasheetRequest& request, const CurveReading& reading,
                                   const std::optional<FitTexts>& fitInPlaceOfRe) {
    calc::DatasheetInputs inputs;
    inputs.massSource = request.massSource;
    inputs[DatasheetInput::Fs] = reading.fs;
    inputs[DatasheetInput::Rmax] = reading.rmax;
    inputs[DatasheetInput::Re] = fitInPlaceOfRe ? fitInPlaceOfRe->re : request.re;
    inputs[DatasheetInput::F1] = reading.f1.value_or("");
    inputs[DatasheetInput::F2] = reading.f2.value_or("");
    if (fitInPlaceOfRe) {
        inputs[DatasheetInput::Qms] = fitInPlaceOfRe->qms;
        inputs[DatasheetInput::Qes] = fitInPlaceOfRe->qes;
    }
    inputs[DatasheetInput::D] = request.d;
    inputs[DatasheetInput::Sd] = request.sd;
    inputs[DatasheetInput::AddedMass] = request.mass;
    inputs[DatasheetInput::BoxVolume] = request.vb;
    inputs[DatasheetInput::Mms] = request.mms;
    return inputs;
}

// The loaded or boxed file's resonance among the inputs, where the way to the mass has one; false
// when that file gave an error, which the run then holds.
bool AddSecondResonance(const DatasheetRequest& request, const CurveReading& freeAir, calc::DatasheetInputs& inputs,
                        Outcome& run) {
    const bool added = request.massSource == MovingMassSource::AddedMass;
    const std::optional<MeasurementFile>& file = added ? request.loaded : request.boxed;
    if (!file || (!added && request.massSource != MovingMassSource::BoxVolume)) return true;
    const std::optional<std::string> resonance =
        SecondResonance(*file, added ? "Loaded" : "Boxed", added, freeAir, run);
    inputs[added ? DatasheetInput::LoadedFm : DatasheetInput::BoxedFc] = resonance.value_or("");
    return resonance.has_value();
}

// The engine's figures with the inductances among them; its input error or fault as the run's.
void RunEngine(const calc::DatasheetInputs& inputs, const CurveReading& reading,
               const std::optional<FitTexts>& fitInPlaceOfRe, Outcome& run) {
    ResultSink sink(run);
    try {
        calc::CalculateDriverDatasheet(inputs, sink);
    } catch (const calc::Exception& fault) {
        run.status = Status::Fault;
        run.error.message = calc::MessageWithFullStop(fault.Message());
        run.error.faultClass = fault.ClassName();
    }
    if (run.status == Status::InputError) return;
    // The fit's Re and Q factors are shown as the fit's, not as the reading's.
    if (fitInPlaceOfRe) {
        run.warnings.push_back(ReFromFitWarning(*fitInPlaceOfRe));
        std::erase_if(run.results, [](const Result& result) {
            return result.key == "Re" || result.key == "Qms" || result.key == "Qes";
        });
    }
    // A fault in the Q factors comes before the inductances, any later one after them.
    const bool qFactorsComputed = !inputs[DatasheetInput::Qes].empty() || (reading.f1 && !inputs[DatasheetInput::Re].empty());
    const bool pastQFactors =
        std::any_of(run.results.begin(), run.results.end(), [](const Result& result) { return result.key == "EBP"; });
    if (run.status == Status::Completed || !qFactorsComputed || pastQFactors) InsertInductances(reading.curve, run);
}

}  // namespace

std::span<const std::string_view> DatasheetResultKeys() { return kDatasheetKeys; }

Outcome RunDatasheet(const DatasheetRequest& request) {
    Outcome run;
    std::optional<CurveReading> reading;
    std::optional<curve::DriverFit> fit;
    try {
        reading = ReadCurveFile(request.freeAir.bytes);
        run.warnings = reading->resonanceWarnings;
        const std::optional<double> re = request.re.empty() ? std::nullopt : calc::ConvertField(request.re);
        // An Re that is a number and yet no resistance below Rmax is the reading's error; any other
        // error in Re is the calculation's.
        if (re) AddBandwidth(*reading, *re);
        if (reading->asymmetric) run.warnings.push_back(AsymmetryWarning(*reading));
        fit = FitOrWarn(reading->curve, *reading->analysis.resonance, re, run.warnings);
    } catch (const curve::CurveError& error) {
        TakeCurveError(error, request.freeAir, run);
    }
    if (reading && run.status == Status::Completed) {
        const std::optional<FitTexts> fitInPlaceOfRe =
            request.re.empty() && fit ? std::optional(FitResultTexts(*fit)) : std::nullopt;
        calc::DatasheetInputs inputs = EngineInputs(request, *reading, fitInPlaceOfRe);
        if (AddSecondResonance(request, *reading, inputs, run)) RunEngine(inputs, *reading, fitInPlaceOfRe, run);
        if (run.status == Status::Completed && fit) AddFitResults(*fit, reading->analysis.resonance->fs, run);
    }
    if (request.plotId && reading) {
        const std::vector<curve::CurvePoint> fitted =
            fit ? FittedCurve(*fit, reading->curve, reading->analysis.resonance->fs) : std::vector<curve::CurvePoint>();
        run.plot = plot::CurvePlotSvg(reading->curve, reading->analysis, calc::DecimalMark(), *request.plotId, fitted);
    }
    return run;
}

}  // namespace outcome

// The driver's datasheet as one run over its files: the engine's figures on the texts the readings
// give, the inductances and the fit in their places, each way to the mass, and every error naming the
// value or the file at fault.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/decimal_mark.h"
#include "calc/driver_datasheet.h"
#include "outcome/curve_run.h"
#include "outcome/datasheet_run.h"
#include "tests/support/loudspeaker_model.h"
#include "tests/support/recording_datasheet.h"

namespace {

using calc::MovingMassSource;
using outcome::Status;
namespace model = loudspeaker_model;

const std::string& Fixture(std::size_t index) {
    static const std::vector<model::FixtureFile> files = model::FixtureFiles();
    return files.at(index).text;
}
const std::string& FreeAir() { return Fixture(0); }
const std::string& AddedMass() { return Fixture(1); }
const std::string& InBox() { return Fixture(2); }

outcome::DatasheetRequest Request(MovingMassSource source) {
    outcome::DatasheetRequest request;
    request.freeAir = {"free.zma", FreeAir()};
    request.re = "6,2";
    request.d = "115";
    request.massSource = source;
    request.mass = "8";
    request.loaded = outcome::MeasurementFile{"loaded.zma", AddedMass()};
    request.vb = "10";
    request.boxed = outcome::MeasurementFile{"box.txt", InBox()};
    request.mms = "20";
    return request;
}

std::string KeysOf(const outcome::Outcome& run) {
    std::string keys;
    for (const outcome::Result& result : run.results) {
        if (!keys.empty()) keys += ' ';
        keys += result.key;
    }
    return keys;
}

std::string TextOf(const outcome::Outcome& run, std::string_view key) {
    for (const outcome::Result& result : run.results)
        if (result.key == key) return result.text;
    return "(none)";
}

const char* const kFitKeys = "fit_Fs fit_Qms fit_Qes fit_Qts fit_Leb fit_Ke fit_Rss fit_residual";

// Each figure is the engine's on the very texts the readings give the fields.
TEST(DatasheetRun, FiguresAreTheEnginesOnTheReadingsTexts) {
    calc::LoadDecimalMark(",");
    const outcome::Outcome reading = outcome::RunCurve(FreeAir(), "6,2");
    const outcome::Outcome loaded = outcome::RunCurve(AddedMass(), std::nullopt);
    ASSERT_EQ(reading.status, Status::Completed);
    calc::DatasheetInputs inputs;
    inputs[calc::DatasheetInput::Fs] = reading.results[0].text;
    inputs[calc::DatasheetInput::Rmax] = reading.results[1].text;
    inputs[calc::DatasheetInput::Re] = "6,2";
    inputs[calc::DatasheetInput::F1] = reading.results[3].text;
    inputs[calc::DatasheetInput::F2] = reading.results[4].text;
    inputs[calc::DatasheetInput::D] = "115";
    inputs[calc::DatasheetInput::AddedMass] = "8";
    inputs[calc::DatasheetInput::LoadedFm] = loaded.results[0].text;
    inputs.massSource = MovingMassSource::AddedMass;
    test_support::RecordingDatasheet engine;
    calc::CalculateDriverDatasheet(inputs, engine);

    const outcome::Outcome run = outcome::RunDatasheet(Request(MovingMassSource::AddedMass));
    ASSERT_EQ(run.status, Status::Completed) << run.error.message;
    EXPECT_EQ(KeysOf(run), std::string("Fs Rmax Re Qms Qes Qts EBP Le1k Le10k Sd Mms Cms Rms Bl Vas eta0 SPL_1W "
                                       "SPL_2.83V ") + kFitKeys);
    for (const auto& [figure, text] : engine.Figures()) EXPECT_EQ(TextOf(run, calc::DatasheetKey(figure)), text);
    EXPECT_TRUE(run.warnings.empty()) << run.warnings.front();
    EXPECT_FALSE(run.plot);
}

TEST(DatasheetRun, EachWayToTheMassGivesItsFigures) {
    calc::LoadDecimalMark(".");
    const std::string threePoint = "Fs Rmax Re Qms Qes Qts EBP Le1k Le10k Sd";
    const std::string massFigures = " Mms Cms Rms Bl Vas eta0 SPL_1W SPL_2.83V ";
    const struct {
        MovingMassSource source;
        std::string keys;
        std::string mms;  // the start of its text
    } cases[] = {
        {MovingMassSource::None, threePoint + " " + kFitKeys, "(none)"},
        {MovingMassSource::AddedMass, threePoint + massFigures + kFitKeys, "19.9"},
        {MovingMassSource::BoxVolume, threePoint + massFigures + kFitKeys, "20.0"},
        {MovingMassSource::Known, threePoint + massFigures + kFitKeys, "20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.source));
        outcome::DatasheetRequest request = Request(c.source);
        request.re = "6.2";
        // The box of the fixture is Vas/2: about 5.5 l for this cone.
        request.vb = "5.5";
        const outcome::Outcome run = outcome::RunDatasheet(request);
        ASSERT_EQ(run.status, Status::Completed) << run.error.message;
        EXPECT_EQ(KeysOf(run), c.keys);
        EXPECT_TRUE(TextOf(run, "Mms").starts_with(c.mms)) << TextOf(run, "Mms");
    }
}

// Without Re the fit gives it and the Q factors: they stand in the fit's keys only, and what needs
// them is computed from them, with a warning that says so.
TEST(DatasheetRun, WithoutReTheFitsReAndQFactorsAreUsedAndSaidSo) {
    calc::LoadDecimalMark(",");
    outcome::DatasheetRequest request = Request(MovingMassSource::Known);
    request.re.clear();
    const outcome::Outcome run = outcome::RunDatasheet(request);
    ASSERT_EQ(run.status, Status::Completed) << run.error.message;
    EXPECT_EQ(KeysOf(run), "Fs Rmax EBP Le1k Le10k Sd Mms Cms Rms Bl Vas eta0 SPL_1W SPL_2.83V fit_Fs fit_Qms "
                           "fit_Qes fit_Qts fit_Re fit_Leb fit_Ke fit_Rss fit_residual");
    EXPECT_EQ(TextOf(run, "fit_Re"), "6,200");
    EXPECT_EQ(TextOf(run, "fit_Qes"), "0,4500");
    // EBP = Fs / Qes on the texts shown: 42 / 0,45.
    EXPECT_EQ(TextOf(run, "EBP"), "93,3333333333333");
    ASSERT_EQ(run.warnings.size(), 1u);
    EXPECT_TRUE(run.warnings[0].starts_with("Re не задано: Re = 6,200 Ом")) << run.warnings[0];
}

TEST(DatasheetRun, ErrorsNameTheValueOrTheFileAtFault) {
    calc::LoadDecimalMark(",");
    const std::string notACurve = "Freq Z Phase\n10 5 0\n20 5 0\n";
    const struct {
        const char* behaviour;
        void (*change)(outcome::DatasheetRequest&);
        Status status;
        std::string_view field;
        std::string file;
        std::string message;  // its start
    } cases[] = {
        {"a loaded resonance not below Fs", [](outcome::DatasheetRequest& r) { r.loaded->bytes = FreeAir(); },
         Status::InputError, "Loaded", "loaded.zma", "резонанс с грузом Fm = 42,00 Гц в файле loaded.zma не ниже Fs"},
        {"a boxed resonance not above Fs", [](outcome::DatasheetRequest& r) {
             r.massSource = MovingMassSource::BoxVolume;
             r.boxed->bytes = AddedMass();
         },
         Status::InputError, "Boxed", "box.txt", "резонанс в ящике Fc = 35,49 Гц в файле box.txt не выше Fs"},
        {"a second file with no resonance", [](outcome::DatasheetRequest& r) { r.loaded->bytes = "1 2\n"; },
         Status::CurveError, "", "loaded.zma", ""},
        {"a free-air file with no resonance",
         [](outcome::DatasheetRequest& r) { r.freeAir.bytes = "Freq Z\n10 5\n20 6\n30 7\n40 8\n"; }, Status::CurveError,
         "", "free.zma", ""},
        {"a diameter that is no number", [](outcome::DatasheetRequest& r) { r.d = "11,5 мм"; }, Status::InputError,
         "D", "", "Ошибка11,5 мм"},
        {"a mass in the decimal mark of another locale", [](outcome::DatasheetRequest& r) { r.mass = "8.0"; },
         Status::InputError, "Mass", "", "Ошибка8.0"},
        {"an Re above Rmax", [](outcome::DatasheetRequest& r) { r.re = "70"; }, Status::CurveError, "", "free.zma",
         "Re должно быть больше нуля и меньше Rmax"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        outcome::DatasheetRequest request = Request(MovingMassSource::AddedMass);
        c.change(request);
        const outcome::Outcome run = outcome::RunDatasheet(request);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.error.field, c.field);
        EXPECT_EQ(run.error.file, c.file);
        EXPECT_TRUE(run.error.message.starts_with(c.message)) << run.error.message;
        EXPECT_FALSE(run.error.message.empty());
        // Nothing is calculated from a run that failed before the engine.
        EXPECT_EQ(KeysOf(run), "");
    }
}

// A fault in the engine keeps the figures before it; the inductances come after the Q factors.
TEST(DatasheetRun, FaultKeepsTheFiguresBeforeIt) {
    calc::LoadDecimalMark(",");
    outcome::DatasheetRequest request = Request(MovingMassSource::AddedMass);
    request.d = "1e200";
    const outcome::Outcome run = outcome::RunDatasheet(request);
    EXPECT_EQ(run.status, Status::Fault);
    EXPECT_EQ(run.error.faultClass, "EOverflow");
    EXPECT_EQ(KeysOf(run), "Fs Rmax Re Qms Qes Qts EBP Le1k Le10k");
}

// Im Z / 2πf at 1 and 10 kHz, interpolated between the samples; left out where the file has no phase
// or stops short of the frequency.
TEST(DatasheetRun, InductancesAreReadWhereTheCurveGivesThem) {
    calc::LoadDecimalMark(".");
    model::Driver driver = model::kFixtureDriver;
    driver.le = 0.001;
    const struct {
        const char* behaviour;
        model::Driver driver;
        std::vector<double> grid;
        model::FileShape shape;
        std::string le1k, le10k;
    } cases[] = {
        // At 1 kHz the motional part takes 0.092 mH off the coil's 1 mH, at 10 kHz 0.001 mH.
        {"both", driver, model::LogGrid(10, 20000, 24), model::FileShape::CommentedDegrees, "0.908", "0.999"},
        {"without a coil the motional part alone is capacitive", model::kFixtureDriver, model::LogGrid(10, 20000, 24),
         model::FileShape::CommentedDegrees, "-0.092", "-0.001"},
        {"a file that stops at 5 kHz", driver, model::LogGrid(10, 5000, 24), model::FileShape::CommentedDegrees, "0.908",
         "(none)"},
        {"a file without phase", driver, model::LogGrid(10, 20000, 24), model::FileShape::MagnitudeOnly, "(none)", "(none)"},
        {"real and imaginary parts", driver, model::LogGrid(10, 20000, 24), model::FileShape::ReImSpaces, "0.908", "0.999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        const std::string file = model::WriteCurveFile(model::ModelCurve(c.driver, c.grid), c.shape);
        outcome::DatasheetRequest request = Request(MovingMassSource::None);
        request.freeAir.bytes = file;
        request.re = "6.2";
        const outcome::Outcome run = outcome::RunDatasheet(request);
        ASSERT_EQ(run.status, Status::Completed) << run.error.message;
        EXPECT_TRUE(TextOf(run, "Le1k").starts_with(c.le1k)) << TextOf(run, "Le1k");
        EXPECT_TRUE(TextOf(run, "Le10k").starts_with(c.le10k)) << TextOf(run, "Le10k");
    }
}

TEST(DatasheetRun, PlotIsDrawnOnlyWhereAskedFor) {
    calc::LoadDecimalMark(",");
    outcome::DatasheetRequest request = Request(MovingMassSource::None);
    EXPECT_FALSE(outcome::RunDatasheet(request).plot);
    request.plotId = "ts-plot";
    const outcome::Outcome run = outcome::RunDatasheet(request);
    ASSERT_TRUE(run.plot);
    EXPECT_NE(run.plot->find("id=\"ts-plot"), std::string::npos);
}

}  // namespace

namespace {

// The fit checks the reading: a curve that is no driver in free air, and three-point Q factors that
// the coil's inductance has biased, are each said in a warning naming the figures.
TEST(DatasheetRun, FitWarnsWhereTheReadingShouldNotBeTrusted) {
    calc::LoadDecimalMark(",");
    // A coil of about 1.5 mH at 1 kHz on a driver of high Q: the three-point Q factors are 10 % off.
    const model::Driver coil{100, 10, 1.0, 5, 0, 1.0e-3, 0.18, 14};
    const std::vector<double> grid = model::LogGrid(10, 20000, 48);
    const auto vented = [](double f) { return model::VentedBoxImpedance(model::kFixtureDriver, 2, 35, f); };
    const struct {
        const char* behaviour;
        std::string file;
        std::string re;
        std::string warning;  // the start of the last warning, "" for none
    } cases[] = {
        {"a clean driver", model::WriteCurveFile(model::ModelCurve(model::kFixtureDriver, grid),
                                                 model::FileShape::CommentedDegrees), "6,2", ""},
        {"a coil that biases the three-point Q factors",
         model::WriteCurveFile(model::ModelCurve(coil, grid, 0.002), model::FileShape::CommentedDegrees), "5",
         "Добротности по трём точкам искажены индуктивностью катушки: модель даёт Qms = 9,99"},
        {"a vented box", model::WriteCurveFile(model::SampledCurve(vented, grid), model::FileShape::CommentedDegrees),
         "6,2", "Кривая не похожа на один динамик на открытом воздухе"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        outcome::DatasheetRequest request = Request(MovingMassSource::None);
        request.freeAir.bytes = c.file;
        request.re = c.re;
        const outcome::Outcome run = outcome::RunDatasheet(request);
        ASSERT_EQ(run.status, Status::Completed) << run.error.message;
        if (c.warning.empty()) {
            EXPECT_TRUE(run.warnings.empty()) << run.warnings.front();
        } else {
            ASSERT_FALSE(run.warnings.empty());
            EXPECT_TRUE(run.warnings.back().starts_with(c.warning)) << run.warnings.back();
        }
    }
}

}  // namespace

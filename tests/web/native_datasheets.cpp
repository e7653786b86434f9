// Random driver datasheets with what the native engine makes of them, for the WebAssembly engine to
// replay: drivers of the loudspeaker model measured in free air and one way to the moving mass,
// written as measurement files of several shapes, now and then with noise, a coil that leans the peak,
// a second file from the wrong measurement or no resonance at all; and the texts of the fields as a
// user types them, now and then empty or no number. One JSON line a case:
//   {"mark": ..., "request": {"file": {"name", "text"}, "re", "d", "sd", "massSource", "mass", "loaded" |
//    "boxed": {"name", "text"}, "vb", "mms"}, "outcome": {...}}
// the request as engine_api.js's readDriver takes it (the files' bytes as their ASCII text), the
// outcome as parvek-calc --json ts prints it with the plot after it.
// Usage: native_datasheets CASES SEED
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "calc/decimal_mark.h"
#include "calc/driver_datasheet.h"
#include "outcome/datasheet_run.h"
#include "outcome/json_object.h"
#include "outcome/json_text.h"
#include "outcome/outcome_report.h"
#include "tests/differential/random_number_texts.h"
#include "tests/support/loudspeaker_model.h"

namespace {

namespace model = loudspeaker_model;
using calc::MovingMassSource;
using differential::RandomNumberTexts;

double Uniform(RandomNumberTexts& random, double low, double high) {
    return low + (high - low) * std::ldexp(static_cast<double>(random.Bits64() >> 11), -53);
}

double LogUniform(RandomNumberTexts& random, double low, double high) {
    return std::exp(Uniform(random, std::log(low), std::log(high)));
}

// The file shapes written in ASCII, which a JSON text carries as they are.
constexpr std::array kShapes{
    model::FileShape::TabRadians,    model::FileShape::SpaceDegrees,    model::FileShape::CommentedDegrees,
    model::FileShape::SemicolonComma, model::FileShape::CommaPoint,     model::FileShape::TabComma,
    model::FileShape::MagnitudeOnly, model::FileShape::ReImSpaces,      model::FileShape::RsXsCommas,
    model::FileShape::FiveColumns,   model::FileShape::KilohertzTabs,   model::FileShape::CrCrLf,
};

// A driver with a coil that is plain, leaning or of the semi-inductance model.
model::Driver RandomDriver(RandomNumberTexts& random) {
    model::Driver driver{LogUniform(random, 15, 300), LogUniform(random, 1.5, 15), LogUniform(random, 0.2, 2.5),
                         Uniform(random, 2, 16), 0};
    const long long coil = random.Between(0, 2);
    if (coil == 1) driver.le = LogUniform(random, 1e-5, 3e-3);
    if (coil == 2) {
        driver.leb = LogUniform(random, 1e-5, 1e-3);
        driver.ke = LogUniform(random, 1e-3, 5e-2);
        driver.rss = LogUniform(random, 2, 50);
    }
    return driver;
}

// The driver's curve as a file of a random shape, grid and number of digits, now and then noisy.
std::string RandomFile(RandomNumberTexts& random, const model::Driver& driver) {
    const auto count = static_cast<std::size_t>(random.Between(40, 500));
    const double noise = random.Chance(0.3) ? LogUniform(random, 1e-4, 2e-2) : 0;
    const curve::ImpedanceCurve curve =
        model::ModelCurve(driver, model::LogSpacedGrid(Uniform(random, 5, 20), Uniform(random, 2000, 40000), count),
                          noise, static_cast<std::uint32_t>(random.Bits64()));
    const model::FileShape shape = kShapes[static_cast<std::size_t>(random.Between(0, kShapes.size() - 1))];
    return model::WriteCurveFile(curve, shape, static_cast<int>(random.Between(4, 10)));
}

// A value's text: mostly the value to a few decimals, now and then empty, with blanks or no number.
std::string FieldText(RandomNumberTexts& random, double value, char mark) {
    const long long pick = random.Between(0, 99);
    if (pick < 4) return "";
    if (pick < 8) return random.BadFieldText(mark);
    const double scale = std::pow(10.0, static_cast<double>(random.Between(0, 4)));
    std::string text = random.WriteDouble(std::round(value * scale) / scale, mark);
    return pick < 12 ? random.WithBlanks(text) : text;
}

struct DatasheetCase {
    std::string freeAir, second;
    outcome::DatasheetRequest request;
};

// The request's files point into the case's own texts.
void RandomCase(RandomNumberTexts& random, char mark, DatasheetCase& c) {
    const model::Driver driver = RandomDriver(random);
    c.freeAir = random.Chance(0.02) ? std::string("Freq Z\n10 8\n100 8\n1000 8\n") : RandomFile(random, driver);
    outcome::DatasheetRequest& request = c.request;
    request = {};
    request.freeAir = {"free air.txt", c.freeAir};

    // Re as measured, or none (the fit gives it), or above Rmax now and then.
    const long long re = random.Between(0, 19);
    if (re == 0) request.re = FieldText(random, driver.re + driver.re * driver.qms / driver.qes * 1.5, mark);
    else if (re > 3) request.re = FieldText(random, driver.re, mark);

    const double d = Uniform(random, 20, 400);
    const double sd = 3.1415 * (d / 2000) * (d / 2000);
    if (random.Chance(0.7)) request.d = FieldText(random, d, mark);
    if (request.d.empty() || random.Chance(0.1)) request.sd = FieldText(random, sd, mark);

    const double mms = LogUniform(random, 0.5, 300);
    request.massSource = static_cast<MovingMassSource>(random.Between(0, 3));
    switch (request.massSource) {
    case MovingMassSource::AddedMass: {
        const double mass = mms * Uniform(random, 0.1, 1);
        request.mass = FieldText(random, mass, mark);
        if (random.Chance(0.9)) {
            // The loaded curve, or now and then the free-air one again, whose Fm is not below Fs.
            c.second = random.Chance(0.05) ? c.freeAir : RandomFile(random, model::WithAddedMass(driver, mms, mass));
            request.loaded = outcome::MeasurementFile{"loaded.zma", c.second};
        }
        break;
    }
    case MovingMassSource::BoxVolume: {
        const double omega = 6.283 * driver.fs;
        const double vas = 142000 * sd * sd * 1e6 / (omega * omega * mms);
        const double alpha = LogUniform(random, 0.2, 5);
        request.vb = FieldText(random, vas / alpha, mark);
        if (random.Chance(0.9)) {
            c.second = random.Chance(0.05) ? c.freeAir : RandomFile(random, model::InClosedBox(driver, alpha));
            request.boxed = outcome::MeasurementFile{"box.txt", c.second};
        }
        break;
    }
    case MovingMassSource::Known: request.mms = FieldText(random, mms, mark); break;
    case MovingMassSource::None: break;
    }
    request.plotId = "P";
}

std::string_view SourceName(MovingMassSource source) {
    switch (source) {
    case MovingMassSource::AddedMass: return "added-mass";
    case MovingMassSource::BoxVolume: return "box";
    case MovingMassSource::Known: return "known";
    case MovingMassSource::None: break;
    }
    return "";
}

void AppendText(std::string& line, std::string_view name, std::string_view text) {
    outcome::AppendJsonMember(line, name);
    outcome::AppendJsonString(line, text);
}

void AppendFile(std::string& line, std::string_view name, const outcome::MeasurementFile& file) {
    outcome::AppendJsonMember(line, name);
    line += '{';
    AppendText(line, "name", file.name);
    AppendText(line, "text", file.bytes);
    line += '}';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: native_datasheets CASES SEED\n", stderr);
        return 2;
    }
    const long long cases = std::atoll(argv[1]);
    RandomNumberTexts random(std::strtoull(argv[2], nullptr, 10));
    DatasheetCase c;
    std::string line;
    for (long long i = 0; i < cases; ++i) {
        const char mark = random.Mark();
        calc::LoadDecimalMark(std::string_view(&mark, 1));
        RandomCase(random, mark, c);
        const outcome::DatasheetRequest& request = c.request;

        line.clear();
        line += '{';
        AppendText(line, "mark", std::string_view(&mark, 1));
        outcome::AppendJsonMember(line, "request");
        line += '{';
        AppendFile(line, "file", request.freeAir);
        AppendText(line, "re", request.re);
        AppendText(line, "d", request.d);
        AppendText(line, "sd", request.sd);
        AppendText(line, "massSource", SourceName(request.massSource));
        AppendText(line, "mass", request.mass);
        AppendText(line, "vb", request.vb);
        AppendText(line, "mms", request.mms);
        if (request.loaded) AppendFile(line, "loaded", *request.loaded);
        if (request.boxed) AppendFile(line, "boxed", *request.boxed);
        line += '}';
        outcome::AppendJsonMember(line, "outcome");
        outcome::AppendOutcomeJson(line, outcome::RunDatasheet(request));
        line.back() = '}';
        line += '\n';
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    return std::fflush(stdout) == 0 ? 0 : 1;
}

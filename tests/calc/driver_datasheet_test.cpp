/*
 * Feeds sets of input texts to CalculateDriverDatasheet and checks which figures it writes, in
 * what order, with what values, and how it stops on bad texts or floating-point faults. Most tests
 * start from KnownDriver, change some texts through Changed and run Calculate, which gathers the
 * sink's contents and the outcome into a DatasheetRun. Values are checked in three ways: against
 * closed formulas worked out here in long double, against fixed texts, and against the captions of
 * the window's own calculations. Texts are read with the process-wide decimal mark, so a
 * ScopedDecimalMark matching them must be alive while Calculate runs.
 */
#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/driver_datasheet.h"
#include "calc/exceptions.h"
#include "calculation_cases.h"
#include "calculation_outcome.h"
#include "decimal_mark_scope.h"
#include "tests/support/recording_datasheet.h"
#include "tests/support/recording_window.h"

namespace {

using calc::DatasheetFigure;
using calc::DatasheetInput;
using calc::MovingMassSource;
using calc_test::Fault;
using In = calc::DatasheetInput;

// A driver measured every way: Fs 42 Hz, Qms about 4.5, Qes about 0.45, Re 6.2 Ω, a 115 mm cone,
// 8 g added at 35.49 Hz, a 20 l box at 52.3 Hz, or a known Mms of 20 g. Texts with a point.
calc::DatasheetInputs KnownDriver(MovingMassSource source) {
    // Fs, Rmax, Re, F1, F2, D, Sd, M, Fm, Vb, Fc, Mms, Qms, Qes
    return calc::DatasheetInputs{{"42", "68.2", "6.2", "29.28", "60.24", "115", "", "8", "35.49", "20", "52.3", "20", "", ""},
                                 source};
}

// What one run left behind. The map sorts its keys, so the order of writing is kept separately in
// keys; a figure written twice would also show there, while the map would hold just its last text.
struct DatasheetRun {
    std::map<std::string, std::string> figures;
    std::vector<std::string> keys;  // in the order written
    std::optional<test_support::RecordingDatasheet::InputErrorSeen> inputError;
    calc_test::Outcome outcome;
};

// Runs the datasheet and copies what the sink holds. The sink lives outside the guarded call, so
// figures written before a fault are still there to be collected afterwards.
DatasheetRun Calculate(const calc::DatasheetInputs& inputs) {
    test_support::RecordingDatasheet sink;
    DatasheetRun run;
    run.outcome = calc_test::RunCatchingFaults([&] { calc::CalculateDriverDatasheet(inputs, sink); });
    for (const auto& [figure, text] : sink.Figures()) {
        run.keys.emplace_back(calc::DatasheetKey(figure));
        run.figures[run.keys.back()] = text;
    }
    run.inputError = sink.InputError();
    return run;
}

// Gives the keys separated by single blanks, and an empty string for no keys, so that a whole run
// compares with one literal.
std::string Joined(const std::vector<std::string>& keys) {
    std::string joined;
    for (const std::string& key : keys) joined += (joined.empty() ? "" : " ") + key;
    return joined;
}

// The full datasheet in its order of writing; the shorter lists in the tests keep this order and
// leave keys out.
const char* const kEveryKey = "Fs Rmax Re Qms Qes Qts EBP Sd Mms Cms Rms Bl Vas eta0 SPL_1W SPL_2.83V";

// The known driver's figures from the textbook relations in SI units, in long double, with the
// window's air and constants: ρc² = 142000 Pa, ρ = 1.2007 kg/m³, c = 343.9 m/s, π ≈ 3.1415.
std::map<std::string, long double> ClosedFormulas(MovingMassSource source) {
    // These must stay the rounded constants of the calculation. The true π differs from 3.1415 by
    // about 3 parts in 100,000, far outside the 1e-12 the comparison allows.
    const long double pi = 3.1415L, rhoC2 = 142000, rho = 1.2007L, c = 343.9L, p0 = 20e-6L;
    const long double fs = 42, rmax = 68.2L, re = 6.2L, f1 = 29.28L, f2 = 60.24L, d = 0.115L;
    // For this driver r0 = 68.2/6.2 = 11, so Qms = √11·42/(60.24 − 29.28) ≈ 4.499 and Qes is a
    // tenth of it. Qts = Qms/r0 equals Qms·Qes/(Qms + Qes), because Qes = Qms/(r0 − 1).
    const long double r0 = rmax / re;
    const long double qms = std::sqrt(r0) * fs / (f2 - f1);
    const long double qes = qms / (r0 - 1);
    const long double sd = pi * d * d / 4;
    std::map<std::string, long double> f{{"Fs", fs},   {"Rmax", rmax},    {"Re", re},        {"Qms", qms},
                                         {"Qes", qes}, {"Qts", qms / r0}, {"EBP", fs / qes}, {"Sd", sd}};
    const long double omega = 2 * pi * fs;
    long double mms = 0;  // kg
    switch (source) {
    // Without a way to the mass, the eight figures gathered so far are the whole datasheet.
    case MovingMassSource::None: return f;
    case MovingMassSource::AddedMass: mms = 0.008L / ((fs / 35.49L) * (fs / 35.49L) - 1); break;
    case MovingMassSource::BoxVolume: {
        // The box gives Vas first: ((52.3/42)² − 1)·20 l ≈ 11.01 l. The mass follows by solving
        // Vas = ρc²·Sd²·Cms for Cms and Cms = 1/(ω²·Mms) for Mms, so the shared lines below arrive
        // at the same Vas again.
        const long double vas = ((52.3L / fs) * (52.3L / fs) - 1) * 0.020L;
        mms = 1 / (omega * omega * vas / (rhoC2 * sd * sd));
        break;
    }
    case MovingMassSource::Known: mms = 0.020L; break;
    }
    const long double cms = 1 / (omega * omega * mms);
    const long double vas = rhoC2 * sd * sd * cms;
    const long double eta0 = 4 * pi * pi * fs * fs * fs * vas / (c * c * c * qes);
    // From here SI values become the datasheet's units: kg to g, m/N to mm/N, m³ to l, and the
    // efficiency from a fraction to percent. Rms and Bl stay in SI units.
    f["Mms"] = mms * 1e3L;
    f["Cms"] = cms * 1e3L;
    f["Rms"] = omega * mms / qms;
    f["Bl"] = std::sqrt(omega * mms * re / qes);
    f["Vas"] = vas * 1e3L;
    f["eta0"] = eta0 * 100;
    // The efficiency here is still the fraction, not the percentage stored under eta0; p0 is the
    // reference pressure of 20 µPa.
    f["SPL_1W"] = 10 * std::log10(rho * c * eta0 / (2 * pi * p0 * p0));
    // 2.83 V squared is about 8, so the driver takes 8/Re watts: 8/6.2 ≈ 1.29 W adds about 1.11 dB
    // to the level at 1 W.
    f["SPL_2.83V"] = f["SPL_1W"] + 10 * std::log10(8 / re);
    return f;
}

// Every figure, each way to the mass, within a few stores of a double of its closed formula: the
// units (g and kg, l and m³, mm/N), the constants and the air each show in some figure.
TEST(DriverDatasheet, KnownDriverFollowsTheClosedFormulas) {
    const struct {
        MovingMassSource source;
        const char* keys;
    } cases[] = {
        {MovingMassSource::None, "Fs Rmax Re Qms Qes Qts EBP Sd"},
        {MovingMassSource::AddedMass, kEveryKey},
        {MovingMassSource::BoxVolume, kEveryKey},
        {MovingMassSource::Known, kEveryKey},
    };
    // The period matches KnownDriver's texts and also lets strtold read the figures back in the
    // default C locale.
    calc_test::ScopedDecimalMark mark(".");
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.source));
        const DatasheetRun run = Calculate(KnownDriver(c.source));
        ASSERT_EQ(run.outcome.fault, Fault::None);
        EXPECT_EQ(Joined(run.keys), c.keys);
        for (const auto& [key, expected] : ClosedFormulas(c.source)) {
            // Stops the test with the missing key's name before at() would throw. The key list was
            // compared above, so this loop is about values.
            ASSERT_TRUE(run.figures.contains(key)) << key;
            const long double got = std::strtold(run.figures.at(key).c_str(), nullptr);
            // The tolerance is relative, since the figures range from hundredths to nearly a
            // hundred. The texts carry up to 15 significant digits, so their rounding is far
            // smaller than 1e-12.
            EXPECT_NEAR(static_cast<double>(got), static_cast<double>(expected),
                        std::fabs(static_cast<double>(expected)) * 1e-12)
                << key;
        }
    }
}

// By hand, for the added mass: Mms = 8 / ((42/35.49)² − 1) ≈ 19.97 g, Cms = 1 / ((2π·42)²·Mms) ≈ 0.719
// mm/N, Vas = 142000·Sd²·Cms ≈ 11.0 l, η0 ≈ 0.176 %, 112.16 + 10·lg 0.00176 ≈ 84.6 dB.
TEST(DriverDatasheet, KnownDriverGivesTheseTexts) {
    calc_test::ScopedDecimalMark mark(",");
    calc::DatasheetInputs inputs = KnownDriver(MovingMassSource::AddedMass);
    // KnownDriver writes its texts with a point, which would be input errors under the comma set
    // above.
    for (std::string& text : inputs.texts) std::replace(text.begin(), text.end(), '.', ',');
    const DatasheetRun run = Calculate(inputs);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Fs", "42"},
        {"Rmax", "68,2"},
        {"Re", "6,2"},
        {"Qms", "4,49929719621857"},
        {"Qes", "0,449929719621857"},
        {"Qts", "0,409027017838051"},
        {"EBP", "93,3479122812756"},
        {"Sd", "0,010386584375"},
        {"Mms", "19,97447329312"},
        {"Cms", "0,718938868054181"},
        {"Rms", "1,17151271177602"},
        {"Bl", "8,52254587139978"},
        {"Vas", "11,0135116314002"},
        {"eta0", "0,176021856421954"},
        {"SPL_1W", "84,6120623239709"},
        {"SPL_2.83V", "85,7190452989078"},
    };
    // Rebuilt as pairs in writing order, so one comparison covers keys, order and texts.
    std::vector<std::pair<std::string, std::string>> got;
    for (const std::string& key : run.keys) got.emplace_back(key, run.figures.at(key));
    EXPECT_EQ(got, expected);
}

// Runs one of the window's calculations on a fresh window and returns the caption of one panel.
// Texts go to fields by position. The outcome is dropped, so a fault would show up through the
// caption alone.
std::string PageText(void (*calculation)(calc::CalcWindow&), const std::vector<calc::InputField>& fields,
                     const std::vector<std::string>& texts, calc::ResultField panel) {
    test_support::RecordingWindow window;
    window.SetTexts(fields, texts);
    calc_test::RunCalculation(calculation, window);
    return window.Caption(panel);
}

// The Q factors are the Q page's, Sd and Mms the added-mass page's, the box's Vas the known-volume
// page's, to the last digit, also where the figures are odd (a loaded Fm above Fs, a box below Fs).
TEST(DriverDatasheet, SharesTheFiguresOfThePages) {
    using calc::InputField;
    using calc::ResultField;
    // In the last row Rmax is just below Re, which makes Qes negative. Fm is twice Fs, so the mass
    // is 1e-6/(0.25 − 1), also negative, and Fc/Fs = 0.9 gives Vas = (0.81 − 1)·0.5 = −0.095 l.
    // Both sides must agree on such values too.
    const std::vector<std::vector<std::string>> drivers = {
        // Fs, Rmax, Re, F1, F2, D, M, Fm, Vb, Fc
        {"42", "68.2", "6.2", "29.28", "60.24", "115", "8", "35.49", "20", "52.3"},
        {"27.31", "31.907", "3.6", "19.02", "39.33", "205.4", "25.5", "21.87", "75", "38.12"},
        {"1e-3", "7", "7.0000001", "3e-4", "2e-3", "3.3", "1e-6", "2e-3", "0.5", "9e-4"},
    };
    calc_test::ScopedDecimalMark mark(".");
    for (const auto& t : drivers) {
        SCOPED_TRACE(t[0]);
        // The pages take their fields in another order than the datasheet: Rmax, Re, Fs, F1, F2
        // here, then D, Fs, M, Fm for the added mass and Fs, Fc, Vb for the box.
        const std::vector<std::string> q{t[1], t[2], t[0], t[3], t[4]};
        const std::vector<std::string> mass{t[5], t[0], t[6], t[7]};
        const std::vector<std::string> box{t[0], t[9], t[8]};
        const std::vector<InputField> qFields{InputField::Edit5, InputField::Edit6, InputField::Edit7,
                                              InputField::Edit8, InputField::Edit9};
        const std::vector<InputField> massFields{InputField::Edit1, InputField::Edit2, InputField::Edit3,
                                                 InputField::Edit4};
        const std::vector<InputField> boxFields{InputField::Edit10, InputField::Edit11, InputField::Edit12};

        // The empty text after D is Sd, so the inputs after it sit one place further on than in t.
        // Qms and Qes are left out at the end and stay empty.
        calc::DatasheetInputs inputs{{t[0], t[1], t[2], t[3], t[4], t[5], "", t[6], t[7], t[8], t[9], ""},
                                     MovingMassSource::AddedMass};
        const DatasheetRun byMass = Calculate(inputs);
        EXPECT_EQ(byMass.figures.at("Qms"), PageText(calc::CalculateQFactors, qFields, q, ResultField::Panel7));
        EXPECT_EQ(byMass.figures.at("Qes"), PageText(calc::CalculateQFactors, qFields, q, ResultField::Panel8));
        EXPECT_EQ(byMass.figures.at("Qts"), PageText(calc::CalculateQFactors, qFields, q, ResultField::Panel9));
        EXPECT_EQ(byMass.figures.at("Sd"),
                  PageText(calc::CalculateVasByAddedMass, massFields, mass, ResultField::Panel1));
        EXPECT_EQ(byMass.figures.at("Mms"),
                  PageText(calc::CalculateVasByAddedMass, massFields, mass, ResultField::Panel2));
        // The box's texts were in the inputs from the start; switching the source is enough to
        // have them read in place of the added mass.
        inputs.massSource = MovingMassSource::BoxVolume;
        EXPECT_EQ(Calculate(inputs).figures.at("Vas"),
                  PageText(calc::CalculateVasByBoxVolume, boxFields, box, ResultField::Panel10));
    }
}

struct ChangedInputs {
    const char* behaviour;
    MovingMassSource source;
    std::vector<std::pair<In, std::string>> changes;  // to the known driver's texts; "" takes one away
};

// Starts from a fresh KnownDriver each time, so a case states just its differences and cannot
// affect the next one.
calc::DatasheetInputs Changed(const ChangedInputs& c) {
    calc::DatasheetInputs inputs = KnownDriver(c.source);
    for (const auto& [input, text] : c.changes) inputs[input] = text;
    return inputs;
}

// A figure is written only where the inputs it needs are given; the others keep their order.
TEST(DriverDatasheet, EachFigureNeedsItsInputs) {
    // The missing keys follow the formulas. Without F1 there is no Qms, hence no Qes, Qts or EBP,
    // and none of Rms, Bl, eta0 or the levels, while Cms and Vas need just the mass, Fs and Sd.
    // Without a cone the box still gives Vas, but its mass needs Sd² and drops out together with
    // Cms, Rms and Bl. In the last case F1, F2 and the texts of the other ways remain, yet none of
    // them is a figure by itself.
    const struct {
        ChangedInputs inputs;
        const char* keys;
    } cases[] = {
        {{"without F1 no Q factors, nor what needs them", MovingMassSource::AddedMass, {{In::F1, ""}}},
         "Fs Rmax Re Sd Mms Cms Vas"},
        {{"without Re no Q factors and no level", MovingMassSource::Known, {{In::Re, ""}}}, "Fs Rmax Sd Mms Cms Vas"},
        {{"without Rmax", MovingMassSource::None, {{In::Rmax, ""}}}, "Fs Re Sd"},
        {{"without a cone the added mass still gives the mass, its losses and the motor",
          MovingMassSource::AddedMass,
          {{In::D, ""}}},
         "Fs Rmax Re Qms Qes Qts EBP Mms Cms Rms Bl"},
        {{"without a cone the box gives Vas and what follows from it", MovingMassSource::BoxVolume, {{In::D, ""}}},
         "Fs Rmax Re Qms Qes Qts EBP Vas eta0 SPL_1W SPL_2.83V"},
        {{"the cone's area in place of its diameter", MovingMassSource::BoxVolume, {{In::D, ""}, {In::Sd, "0.0104"}}},
         kEveryKey},
        {{"a known mass without Fs: no figure of the resonance", MovingMassSource::Known, {{In::Fs, ""}}},
         "Rmax Re Sd Mms"},
        {{"an added mass without its resonance gives no mass", MovingMassSource::AddedMass, {{In::LoadedFm, ""}}},
         "Fs Rmax Re Qms Qes Qts EBP Sd"},
        {{"a box without its volume gives no mass", MovingMassSource::BoxVolume, {{In::BoxVolume, ""}}},
         "Fs Rmax Re Qms Qes Qts EBP Sd"},
        {{"no mass", MovingMassSource::None, {}}, "Fs Rmax Re Qms Qes Qts EBP Sd"},
        {{"given Q factors stand in for F1 and F2, without Qts",
          MovingMassSource::Known,
          {{In::F2, ""}, {In::Qms, "4.6"}, {In::Qes, "0.44"}}},
         "Fs Rmax Re Qms Qes EBP Sd Mms Cms Rms Bl Vas eta0 SPL_1W SPL_2.83V"},
        {{"given Q factors without Re: no motor and no level at 2.83 V",
          MovingMassSource::Known,
          {{In::Re, ""}, {In::F1, ""}, {In::Qms, "4.6"}, {In::Qes, "0.44"}}},
         "Fs Rmax Qms Qes EBP Sd Mms Cms Rms Vas eta0 SPL_1W"},
        {{"given Q factors are not read where F1 and F2 are", MovingMassSource::None, {{In::Qms, "x"}, {In::Qes, "y"}}},
         "Fs Rmax Re Qms Qes Qts EBP Sd"},
        {{"nothing given",
          MovingMassSource::Known,
          {{In::Fs, ""}, {In::Rmax, ""}, {In::Re, ""}, {In::D, ""}, {In::Mms, ""}}},
         ""},
    };
    calc_test::ScopedDecimalMark mark(".");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inputs.behaviour);
        const DatasheetRun run = Calculate(Changed(c.inputs));
        EXPECT_EQ(run.outcome.fault, Fault::None);
        EXPECT_FALSE(run.inputError);
        EXPECT_EQ(Joined(run.keys), c.keys);
    }
}

// The diameter counts where both are given: the area is not even read.
TEST(DriverDatasheet, DiameterIsTakenOverArea) {
    calc_test::ScopedDecimalMark mark(".");
    // Sd holds a text that would be an input error if it were converted, so the absence of an
    // error proves that it was skipped.
    const DatasheetRun run = Calculate(Changed({"", MovingMassSource::None, {{In::Sd, "not a number"}}}));
    EXPECT_FALSE(run.inputError);
    // The area comes from the diameter of 115 mm: 3.1415·0.115²/4 = 0.010386584375 m².
    EXPECT_EQ(run.figures.at("Sd"), "0.010386584375");
}

// Every text read is converted before any figure: the first that does not convert, in the order
// of the inputs, is reported with the window's notice and nothing is written.
TEST(DriverDatasheet, TextThatIsNotANumberStopsBeforeAnyFigure) {
    // " 35,49 " is refused for its comma, as the mark is a period here; its blanks serve to show
    // that the notice quotes the text untrimmed. With both Mms and F2 bad, F2 is reported because
    // it comes earlier in the inputs. A case that reports nothing has bad texts in places its
    // source does not read.
    const struct {
        ChangedInputs inputs;
        std::optional<In> reported;
        const char* notice;
    } cases[] = {
        {{"a bad Fs", MovingMassSource::AddedMass, {{In::Fs, "4x2"}}}, In::Fs, "Ошибка4x2"},
        {{"the notice keeps the blanks", MovingMassSource::AddedMass, {{In::LoadedFm, " 35,49 "}}},
         In::LoadedFm,
         "Ошибка 35,49 "},
        {{"a blank is no number", MovingMassSource::None, {{In::Re, " "}}}, In::Re, "Ошибка "},
        {{"the first in order", MovingMassSource::Known, {{In::Mms, "x"}, {In::F2, "y"}}}, In::F2, "Ошибкаy"},
        {{"Sd without D", MovingMassSource::None, {{In::D, ""}, {In::Sd, "1e400"}}}, In::Sd, "Ошибка1e400"},
        {{"the box's volume", MovingMassSource::BoxVolume, {{In::BoxVolume, "20 l"}}}, In::BoxVolume, "Ошибка20 l"},
        {{"another way's texts are not read", MovingMassSource::Known, {{In::AddedMass, "x"}, {In::BoxedFc, "y"}}},
         std::nullopt,
         ""},
        {{"nor any without a way", MovingMassSource::None, {{In::Mms, "x"}, {In::LoadedFm, "y"}}}, std::nullopt, ""},
    };
    calc_test::ScopedDecimalMark mark(".");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inputs.behaviour);
        const DatasheetRun run = Calculate(Changed(c.inputs));
        EXPECT_EQ(run.outcome.fault, Fault::None);
        // With the bad texts left unread the run must also have produced figures, so that a run
        // that did nothing cannot pass.
        if (!c.reported) {
            EXPECT_FALSE(run.inputError);
            EXPECT_FALSE(run.keys.empty());
            continue;
        }
        // Has to be an ASSERT, because the lines after it dereference the optional.
        ASSERT_TRUE(run.inputError);
        EXPECT_EQ(run.inputError->input, *c.reported);
        EXPECT_EQ(run.inputError->notice, c.notice);
        EXPECT_EQ(run.keys, std::vector<std::string>{});
        EXPECT_EQ(run.outcome.pendingFlags, 0);
    }
}

// A fault ends the datasheet at its figure, the figures before it written, no flag left pending.
TEST(DriverDatasheet, FaultStopsAtItsFigure) {
    // Each case drives one formula to its edge. A mass of 1e308 g over (42/35.49)² − 1 ≈ 0.4 gives
    // about 2.5e308, past the largest double. A mass of 1e-310 g gives a Cms near 1.4e308 m/N,
    // which overflows once expressed in mm/N. A negative mass passes through Cms and Rms as a mere
    // sign and fails at the square root in Bl. With Rmax and Re both negative their ratio is still
    // 11, so the Q factors hold and the first failure is the logarithm of 8/Re.
    const struct {
        ChangedInputs inputs;
        const char* keys;  // written before the fault
        Fault fault;
    } cases[] = {
        {{"F1 = F2 divides by zero at Qms", MovingMassSource::None, {{In::F2, "29.28"}}},
         "Fs Rmax Re",
         Fault::ZeroDivide},
        {{"Rmax = Re divides by zero at Qes", MovingMassSource::None, {{In::Rmax, "6.2"}}},
         "Fs Rmax Re Qms",
         Fault::ZeroDivide},
        {{"Rmax and Re of opposite signs are invalid at Qms", MovingMassSource::None, {{In::Re, "-6.2"}}},
         "Fs Rmax Re",
         Fault::InvalidOp},
        {{"Fm = Fs divides by zero at Mms", MovingMassSource::AddedMass, {{In::LoadedFm, "42"}}},
         "Fs Rmax Re Qms Qes Qts EBP Sd",
         Fault::ZeroDivide},
        {{"a huge added mass overflows at Mms", MovingMassSource::AddedMass, {{In::AddedMass, "1e308"}}},
         "Fs Rmax Re Qms Qes Qts EBP Sd",
         Fault::Overflow},
        {{"a zero cone makes the box's compliance divide by zero", MovingMassSource::BoxVolume, {{In::D, "0"}}},
         "Fs Rmax Re Qms Qes Qts EBP Sd",
         Fault::ZeroDivide},
        {{"a zero mass divides by zero at Cms", MovingMassSource::Known, {{In::Mms, "0"}}},
         "Fs Rmax Re Qms Qes Qts EBP Sd Mms",
         Fault::ZeroDivide},
        {{"a tiny mass overflows at Cms", MovingMassSource::Known, {{In::Mms, "1e-310"}}},
         "Fs Rmax Re Qms Qes Qts EBP Sd Mms",
         Fault::Overflow},
        {{"a negative mass is invalid at Bl", MovingMassSource::Known, {{In::Mms, "-20"}}},
         "Fs Rmax Re Qms Qes Qts EBP Sd Mms Cms Rms",
         Fault::InvalidOp},
        {{"a box at Fs has no efficiency, whose logarithm divides by zero",
          MovingMassSource::BoxVolume,
          {{In::D, ""}, {In::BoxedFc, "42"}}},
         "Fs Rmax Re Qms Qes Qts EBP Vas eta0",
         Fault::ZeroDivide},
        {{"a box below Fs has a negative efficiency, whose logarithm is invalid",
          MovingMassSource::BoxVolume,
          {{In::D, ""}, {In::BoxedFc, "40"}}},
         "Fs Rmax Re Qms Qes Qts EBP Vas eta0",
         Fault::InvalidOp},
        {{"a negative Re is invalid in the level at 2.83 V",
          MovingMassSource::BoxVolume,
          {{In::D, ""}, {In::Rmax, "-68.2"}, {In::Re, "-6.2"}}},
         "Fs Rmax Re Qms Qes Qts EBP Vas eta0 SPL_1W",
         Fault::InvalidOp},
    };
    calc_test::ScopedDecimalMark mark(".");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inputs.behaviour);
        const DatasheetRun run = Calculate(Changed(c.inputs));
        EXPECT_EQ(run.outcome.fault, c.fault);
        EXPECT_EQ(run.outcome.message, calc_test::MessageOf(c.fault));
        EXPECT_EQ(run.outcome.pendingFlags, 0);
        // The last key names the figure just before the failing one, so this pins down where the
        // run stopped as well as what it kept.
        EXPECT_EQ(Joined(run.keys), c.keys);
    }
}

}  // namespace

/*
 * Each calculation reads its fields, returns if they give no values, then works in extended
 * precision and shows its figures in order. A figure is rounded to a double when shown, and later
 * steps use that double. A fault in the middle therefore leaves the earlier captions already
 * replaced.
 */
#include "calculations.h"

#include "calculation_procedure.h"
#include "checked_arithmetic.h"

namespace calc {

namespace {
// Nearest extended values, not nearest doubles: the formulas use them as they stand. One
// correctly rounded division of two exact integers gives the value nearest to the decimal.
const Extended kMilli = Extended(1) / 1000;
const Extended kPiApprox = Extended(31415) / 10000;
const Extended kTwoPiApprox = Extended(6283) / 1000;
// Exact in every format.
const Extended kAirLoadFactor = 575;
const Extended kVasFactor = 142000000;

using enum InputField;
using enum ResultField;
}  // namespace

void CalculateVasByAddedMass(CalcWindow& window) {
    const auto inputs = ReadInputs(window, std::array{Edit1, Edit2, Edit3, Edit4});
    if (!inputs) return;
    const auto [D, Fs, M, Fm] = *inputs;

    // Millimetres to metres: D = 130 gives a radius of 0.065 and Sd = 0.0132728375 m².
    const Extended radius = Extended(D) / 2 * kMilli;
    const double Sd = ShowResult(window, Panel1, radius * radius * kPiApprox);

    // Fs = 41.5 and Fm = 33.2 give 1.25, so M = 10 is divided by 0.5625: Mms = 17.78 g. Equal
    // non-zero frequencies make the divisor zero, and Divide throws.
    const Extended ratio = Divide(Fs, Fm);
    const double Mms = ShowResult(window, Panel2, Divide(M, ratio * ratio - 1));

    // Sd to the power 1.5, taken as the root of the cube.
    const double Sd15 = StoreDouble(SquareRoot(Extended(Sd) * Sd * Sd));

    const double Mmd = ShowResult(window, Panel3, Mms - kAirLoadFactor * Sd15);

    const Extended numerator = Extended(Sd) * Sd * kVasFactor;
    const Extended angular = kTwoPiApprox * Fs;
    // Mmd goes from grams to kilograms here, and it is the mass without the air load that sets
    // Vas.
    const Extended denominator = angular * angular * (kMilli * Mmd);
    ShowResult(window, Panel4, Divide(numerator, denominator));

    ShowResult(window, Panel5, Extended(Mms) - Mmd);
}

void CalculateRx(CalcWindow& window) {
    const auto inputs = ReadInputs(window, std::array{Edit5, Edit6});
    if (!inputs) return;
    const auto [Rmax, Re] = *inputs;

    ShowResult(window, Panel6, SquareRoot(Extended(Rmax) * Re));
}

void CalculateQFactors(CalcWindow& window) {
    const auto inputs = ReadInputs(window, std::array{Edit5, Edit6, Edit7, Edit8, Edit9});
    if (!inputs) return;
    const auto [Rmax, Re, Fs, F1, F2] = *inputs;

    const double R0 = StoreDouble(Divide(Rmax, Re));
    // Rmax = 54 and Re = 6 give R0 = 9; with Fs = 40, F1 = 20 and F2 = 60, Qms = 3 · 40 / 40 = 3,
    // Qes = 3 / 8 and Qts = 3 / 9. Rmax equal to Re faults at Qes, after Qms is shown.
    const double Qms = ShowResult(window, Panel7, Divide(SquareRoot(R0) * Fs, Extended(F2) - F1));
    ShowResult(window, Panel8, Divide(Qms, Extended(R0) - 1));
    ShowResult(window, Panel9, Divide(Qms, R0));
}

void CalculateVasByBoxVolume(CalcWindow& window) {
    const auto inputs = ReadInputs(window, std::array{Edit10, Edit11, Edit12});
    if (!inputs) return;
    const auto [Fs, Fc, Vb] = *inputs;

    const Extended fcSquared = Extended(Fc) * Fc;
    const Extended fsSquared = Extended(Fs) * Fs;
    // Fs = 30, Fc = 60 and Vb = 20 give (4 − 1) · 20 = 60, in the unit of Vb.
    ShowResult(window, Panel10, (Divide(fcSquared, fsSquared) - 1) * Vb);
}

}  // namespace calc

// The program's four calculations, each run by one button of the window.
#pragma once

#include "calc_window.h"

namespace calc {

// Edit1..Edit4 (D, Fs, M, Fm) -> Panel1..Panel5 (Sd, Mms, Mmd, Vas, Mair).
void CalculateVasByAddedMass(CalcWindow& window);

// Edit5, Edit6 (Rmax, Re) -> Panel6 (Rx).
void CalculateRx(CalcWindow& window);

// Edit5..Edit9 (Rmax, Re, Fs, F1, F2) -> Panel7..Panel9 (Qms, Qes, Qts).
void CalculateQFactors(CalcWindow& window);

// Edit10..Edit12 (Fs, Fc, Vb) -> Panel10 (Vas).
void CalculateVasByBoxVolume(CalcWindow& window);

}  // namespace calc

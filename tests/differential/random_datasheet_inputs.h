// Random datasheet texts: mostly a plausible driver measured every way, its values written as a
// reading or a user writes them; else far-out values, zeros and the coincidences that make the
// figures fault (Rmax = Re, F1 = F2, Fm = Fs, Fc = Fs), now and then a text not given or not a number.
#pragma once

#include "random_number_texts.h"
#include "reference_datasheet.h"

namespace differential {

DatasheetTexts RandomDatasheetInputs(RandomNumberTexts& random, char mark);

}  // namespace differential

// Random field texts for the four calculations: measurement-like values, far-out magnitudes,
// zeros, and the coincidences that make the calculations fault (equal frequencies, Rmax = Re),
// with now and then an empty, blank or malformed field.
#pragma once

#include "random_number_texts.h"
#include "reference_calculations.h"

namespace differential {

FieldTexts RandomCalculationInputs(RandomNumberTexts& random, Calculation calculation, char mark);

}  // namespace differential

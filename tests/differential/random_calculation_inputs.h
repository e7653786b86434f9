// Random field texts for the four calculations: measurement-like values, far-out magnitudes,
// zeros, and the coincidences that make the calculations fault (equal frequencies, Rmax = Re),
// with now and then an empty, blank or malformed field.
#pragma once

#include "random_number_texts.h"
#include "reference_calculations.h"

namespace differential {

// A field's value: mostly measurement-like, else far out, any double, zero, an extreme or a subnormal.
double FieldValue(RandomNumberTexts& random);
// A value equal to the other, of either sign, or a few steps beside it.
double Beside(RandomNumberTexts& random, double other);

FieldTexts RandomCalculationInputs(RandomNumberTexts& random, Calculation calculation, char mark);

}  // namespace differential

// The driver's datasheet: its small-signal figures from the reading of its impedance curve, the
// cone's size and one way to its moving mass, each computed and shown as the window's results are.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace calc {

// The values a datasheet is computed from, each a text as a user types it into a field.
enum class DatasheetInput {
    Fs,    // free-air resonance, Hz
    Rmax,  // |Z| at Fs, Ω
    Re,    // the voice coil's DC resistance, Ω
    F1,    // below and above Fs, where |Z| falls to √(Rmax·Re), Hz
    F2,
    D,          // the cone's effective diameter, mm
    Sd,         // or its area, m², read only where D is not given
    AddedMass,  // a mass on the cone, g, and the resonance so loaded, Hz
    LoadedFm,
    BoxVolume,  // a closed box, l, and the resonance in it, Hz
    BoxedFc,
    Mms,  // a known moving mass, g
    Qms,  // Q factors found otherwise (a fitted model), read only where F1 or F2 is not given
    Qes,
};
inline constexpr std::size_t kDatasheetInputCount = 14;

// Which texts give the moving mass; the texts of the other ways are not read.
enum class MovingMassSource { None, AddedMass, BoxVolume, Known };

struct DatasheetInputs {
    std::array<std::string, kDatasheetInputCount> texts;  // by DatasheetInput; "" where not given
    MovingMassSource massSource = MovingMassSource::None;

    std::string& operator[](DatasheetInput input) { return texts[static_cast<std::size_t>(input)]; }
    const std::string& operator[](DatasheetInput input) const { return texts[static_cast<std::size_t>(input)]; }
};

// The figures in the order written, with their units: Hz, Ω, Ω, -, -, -, Hz, m², g, mm/N, kg/s, T·m,
// l, %, dB, dB.
enum class DatasheetFigure { Fs, Rmax, Re, Qms, Qes, Qts, EBP, Sd, Mms, Cms, Rms, Bl, Vas, Eta0, Spl1W, Spl2_83V };
inline constexpr std::size_t kDatasheetFigureCount = 16;

// The key a figure is written under: "Fs", "Rmax", "Re", "Qms", "Qes", "Qts", "EBP", "Sd", "Mms",
// "Cms", "Rms", "Bl", "Vas", "eta0", "SPL_1W", "SPL_2.83V".
std::string_view DatasheetKey(DatasheetFigure figure);

// Where the datasheet goes.
class DatasheetSink {
public:
    virtual ~DatasheetSink() = default;
    // The figure's text, as a result field of the window would show it.
    virtual void Figure(DatasheetFigure figure, std::string_view text) = 0;
    // A given text that is not a number: the window's notice, "Ошибка" and the untrimmed text.
    virtual void InputError(DatasheetInput input, std::string_view notice) = 0;
};

// The Q factors come from Rmax, Re, Fs, F1 and F2 as the Q page computes them, or else as given;
// given ones are shown as given, Re is, and Qts is then not shown.
// Converts every given text that a figure uses, in the order of DatasheetInput; at the first that
// does not convert it reports that one and computes nothing. Then writes, in order, each figure
// whose inputs are given; a floating-point fault leaves it as EZeroDivide, EInvalidOp or EOverflow
// after the figures written before it.
void CalculateDriverDatasheet(const DatasheetInputs& inputs, DatasheetSink& sink);

}  // namespace calc

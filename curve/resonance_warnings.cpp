/*
 * Turns the doubts recorded in a resonance reading into Russian sentences, one string per warning.
 * ResonanceWarnings decides which sentences appear and in what order, while the helpers word a
 * single spike and the joined list of resonances. Both peak lists store at most four points but
 * count beyond that, so the surplus is given as a number.
 */
#include "resonance_warnings.h"

#include <cstddef>

#include "field_text.h"

namespace curve {

namespace {

std::string Hertz(double frequency, std::string_view mark) {
    return FieldText(frequency, kFrequencyDecimals, mark) + " Гц";
}

std::string SpikeWarning(const CurvePoint& spike, std::string_view mark) {
    const std::string rest =
        " на " + Hertz(spike.frequency, mark) + " пропущен как шум; резонанс прочитан по остальной кривой.";
    if (spike.line == 0) return "Одиночный выброс" + rest;
    return "Строка " + std::to_string(spike.line) + ": одиночный выброс" + rest;
}

// "23,10 Гц (взят за Fs) и 63,00 Гц": the resonances in rising frequency, the one read marked.
std::string ResonanceList(const Resonance& resonance, std::string_view mark) {
    std::vector<std::string> names;
    bool chosenNamed = false;
    const auto nameChosen = [&] {
        names.push_back(Hertz(resonance.fs, mark) + " (взят за Fs)");
        chosenNamed = true;
    };
    for (const CurvePoint& peak : resonance.otherPeaks.Named()) {
        // Puts the chosen peak before the first named peak above it: fs 23.1 with others at 20 and
        // 63 gives 20, 23.1 (marked), 63.
        if (!chosenNamed && resonance.fs < peak.frequency) nameChosen();
        names.push_back(Hertz(peak.frequency, mark));
    }
    // Covers a chosen peak above all the named ones, and guarantees that names[0] exists below.
    if (!chosenNamed) nameChosen();
    // With six other peaks, four are named and the list ends in "ещё 2".
    const std::size_t unnamed = resonance.otherPeaks.count - resonance.otherPeaks.Named().size();
    if (unnamed > 0) names.push_back("ещё " + std::to_string(unnamed));
    std::string list = names[0];
    for (std::size_t i = 1; i < names.size(); ++i) list += (i + 1 < names.size() ? ", " : " и ") + names[i];
    return list;
}

}  // namespace

std::vector<std::string> ResonanceWarnings(const Resonance& resonance, std::string_view mark) {
    std::vector<std::string> warnings;
    for (const CurvePoint& spike : resonance.skippedSpikes.Named()) warnings.push_back(SpikeWarning(spike, mark));
    const std::size_t unnamedSpikes = resonance.skippedSpikes.count - resonance.skippedSpikes.Named().size();
    if (unnamedSpikes > 0)
        warnings.push_back("Пропущены как шум и другие одиночные выбросы, ещё " + std::to_string(unnamedSpikes) + ".");
    if (resonance.otherPeaks.count > 0)
        warnings.push_back("На кривой несколько резонансов: " + ResonanceList(resonance, mark) +
                           "; Fs и добротности по ней ненадёжны (ящик с фазоинвертором, два динамика?).");
    if (resonance.risesToLowEnd)
        warnings.push_back(
            "Кривая поднимается к своей первой точке (конденсатор последовательно с динамиком, ящик?); Fs и "
            "добротности по ней ненадёжны: измерьте динамик без конденсатора, в воздухе.");
    return warnings;
}

}  // namespace curve

// FitDriver on the resonance of any curve the reader gives: every failure is a CurveError with a
// message, and every fit has finite parameters (Re, Fs and the Q factors above zero, the coil not
// below), a finite residual, Re held where it was given, and Qts from Qms and Qes.
// Input: two bytes that pick Re in thousandths of an ohm, none when both are zero, then the file's bytes.
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include "curve/driver_fit.h"
#include "curve/impedance_file.h"
#include "curve/resonance.h"
#include "fuzz_check.h"

namespace {

void CheckMessage(const curve::CurveError& error) {
    fuzz::Require(std::string_view(error.what()).size() > 0, [] { return std::string("an empty message"); });
}

void CheckFit(const curve::DriverFit& fit, std::optional<double> re) {
    const curve::DriverModel& m = fit.model;
    const auto describe = [&] {
        return "Re " + std::to_string(m.re) + ", Fs " + std::to_string(m.fs) + ", Qms " + std::to_string(m.qms) +
               ", Qes " + std::to_string(m.qes) + ", Leb " + std::to_string(m.coil.leb) + ", Ke " +
               std::to_string(m.coil.ke) + ", Rss " + std::to_string(m.coil.rss) + ", Qts " + std::to_string(fit.qts) +
               ", residual " + std::to_string(fit.residual);
    };
    bool finite = true;
    for (const double value : {m.re, m.fs, m.qms, m.qes, m.coil.leb, m.coil.ke, m.coil.rss, fit.qts, fit.residual})
        finite = finite && std::isfinite(value);
    fuzz::Require(finite, [&] { return "a fit that is not finite: " + describe(); });
    fuzz::Require(m.re > 0 && m.fs > 0 && m.qms > 0 && m.qes > 0 && m.coil.leb >= 0 && m.coil.ke >= 0 &&
                      m.coil.rss >= 0 && fit.residual >= 0,
                  [&] { return "a fit out of its signs: " + describe(); });
    fuzz::Require(fit.reFitted == !re && (!re || m.re == *re),
                  [&] { return "Re given as " + std::to_string(re.value_or(0)) + " but " + describe(); });
    const double qts = m.qms * m.qes / (m.qms + m.qes);
    fuzz::Require(std::fabs(fit.qts - qts) <= 1e-12 * qts,
                  [&] { return "Qts is not Qms·Qes/(Qms+Qes): " + describe(); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const unsigned milliohms = data[0] << 8 | data[1];
    const std::optional<double> re = milliohms == 0 ? std::nullopt : std::optional<double>(milliohms / 1000.0);
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 2, size - 2);
    curve::ImpedanceCurve curve;
    curve::Resonance resonance;
    try {
        curve = curve::ReadImpedanceFile(bytes);
        resonance = curve::FindResonance(curve);
    } catch (const curve::CurveError& error) {
        CheckMessage(error);
        return 0;
    }
    try {
        CheckFit(curve::FitDriver(curve, resonance, re), re);
    } catch (const curve::CurveError& error) {
        CheckMessage(error);
    } catch (const std::exception& error) {
        fuzz::Fail(std::string("FitDriver threw what is not a CurveError: ") + error.what());
    }
    return 0;
}

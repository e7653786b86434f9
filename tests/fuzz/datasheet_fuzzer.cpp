// The whole ts run on arbitrary files and texts: nothing but an outcome ever comes out; a run that
// did not complete says why; a completed one writes its figures in the order of their keys, each a
// text that is no NaN or infinity; the plot, always asked for, is one SVG document.
// Input: a byte for the decimal mark and the way to the mass, a byte for where the free-air file ends
// among the rest, then six texts (Re, D, Sd, mass, Vb, Mms), each a length byte and its bytes, then
// the free-air file and the second file.
#include <algorithm>
#include <cstdint>
#include <exception>
#include <span>
#include <string>
#include <string_view>

#include "calc/decimal_mark.h"
#include "fuzz_check.h"
#include "outcome/datasheet_run.h"

namespace {

// Takes a text of the length its first byte gives, as far as the input goes.
std::string TakeText(std::string_view& rest) {
    if (rest.empty()) return {};
    const std::size_t length = std::min<std::size_t>(static_cast<unsigned char>(rest[0]), rest.size() - 1);
    std::string text(rest.substr(1, length));
    rest.remove_prefix(1 + length);
    return text;
}

void CheckCompleted(const outcome::Outcome& run) {
    const std::span<const std::string_view> keys = outcome::DatasheetResultKeys();
    std::size_t previous = 0;
    for (const outcome::Result& result : run.results) {
        const auto at = std::find(keys.begin(), keys.end(), result.key);
        fuzz::Require(at != keys.end(), [&] { return "an unknown key " + std::string(result.key); });
        const auto index = static_cast<std::size_t>(at - keys.begin()) + 1;
        fuzz::Require(index > previous, [&] { return std::string(result.key) + " is out of order"; });
        previous = index;
        fuzz::Require(!result.text.empty() && result.text.find_first_of("nNiI") == std::string::npos,
                      [&] { return std::string(result.key) + " is written " + result.text; });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
    calc::LoadDecimalMark((data[0] & 4) != 0 ? "," : ".");
    outcome::DatasheetRequest request;
    request.massSource = static_cast<calc::MovingMassSource>(data[0] & 3);
    request.re = TakeText(rest);
    request.d = TakeText(rest);
    request.sd = TakeText(rest);
    request.mass = TakeText(rest);
    request.vb = TakeText(rest);
    request.mms = TakeText(rest);
    const std::size_t split = rest.size() * data[1] / 255;
    request.freeAir = {"free.txt", rest.substr(0, split)};
    request.loaded = outcome::MeasurementFile{"loaded.txt", rest.substr(split)};
    request.boxed = outcome::MeasurementFile{"boxed.txt", rest.substr(split)};
    request.plotId = "ts-plot";

    outcome::Outcome run;
    try {
        run = outcome::RunDatasheet(request);
    } catch (const std::exception& error) {
        fuzz::Fail(std::string("the run threw: ") + error.what());
    }
    if (run.status == outcome::Status::Completed) CheckCompleted(run);
    else fuzz::Require(!outcome::FailureText(run).empty(), [] { return std::string("a failure without a message"); });
    for (const std::string& warning : run.warnings)
        fuzz::Require(!warning.empty(), [] { return std::string("an empty warning"); });
    if (run.plot)
        fuzz::Require(run.plot->ends_with("</svg>\n"), [] { return std::string("the plot does not end with </svg>"); });
    return 0;
}

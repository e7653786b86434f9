// parvek-calc's ts command and the page's driver section as one run: the driver's datasheet from its
// free-air file, the cone, one way to the moving mass (a second file or a known mass), and the model
// fitted to the free-air curve as the check on the reading.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calc/driver_datasheet.h"
#include "outcome.h"

namespace outcome {

// A measurement file's bytes, and the name errors and warnings call it by.
struct MeasurementFile {
    std::string name;
    std::string_view bytes;
};

// Every text as typed, in the current decimal mark; "" where not given.
struct DatasheetRequest {
    MeasurementFile freeAir;
    std::string re;
    std::string d;   // mm; counts over sd where both are given
    std::string sd;  // m²
    calc::MovingMassSource massSource = calc::MovingMassSource::None;
    std::string mass;                      // g on the cone, with the file measured so
    std::optional<MeasurementFile> loaded;
    std::string vb;                        // l of a closed box, with the file measured in it
    std::optional<MeasurementFile> boxed;
    std::string mms;                       // g, known
    std::optional<std::string_view> plotId;
};

// Every key a datasheet may write, in the order written; a run leaves out what its inputs cannot give.
std::span<const std::string_view> DatasheetResultKeys();

Outcome RunDatasheet(const DatasheetRequest& request);

}  // namespace outcome

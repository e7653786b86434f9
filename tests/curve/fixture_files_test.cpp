// The committed fixture files are what the model writes, and read to the driver they were made from.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

#include "curve/impedance_file.h"
#include "curve/resonance.h"
#include "tests/support/loudspeaker_model.h"

namespace {

std::string FileText(const std::string& name) {
    std::ifstream in(std::string(CURVE_FILES_DIR) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FixtureFilesTest, AreWhatTheGeneratorWritesAndReadToTheirDriver) {
    for (const loudspeaker_model::FixtureFile& file : loudspeaker_model::FixtureFiles()) {
        SCOPED_TRACE(file.name);
        EXPECT_EQ(FileText(file.name), file.text) << "rewrite the files with write_curve_fixtures";
        const curve::ImpedanceCurve curve = curve::ReadImpedanceFile(file.text);
        const curve::Resonance resonance = curve::FindResonance(curve);
        // As close as the 1/24-octave grid and seven digits allow.
        EXPECT_NEAR(resonance.fs / file.driver.fs, 1, 5e-4);
        EXPECT_NEAR(resonance.rmax / loudspeaker_model::ModelRmax(file.driver), 1, 5e-3);
    }
}

TEST(FixtureFilesTest, AddedMassLowersFsByTheSquareRootOfTheMassRatio) {
    const auto files = loudspeaker_model::FixtureFiles();
    const double freeAir = curve::FindResonance(curve::ReadImpedanceFile(files[0].text)).fs;
    const double loaded = curve::FindResonance(curve::ReadImpedanceFile(files[1].text)).fs;
    EXPECT_NEAR(loaded / freeAir, std::sqrt(20.0 / 28.0), 2e-4);
}

}  // namespace

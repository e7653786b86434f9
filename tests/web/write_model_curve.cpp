// Writes the loudspeaker model's curve for one driver as model_curve.js computes it, on `count` points
// from 10 Hz to 20 kHz evenly spaced on a logarithmic axis: one "frequency |Z| phase" line a point,
// every digit of each double, for the test that compares the JavaScript port with the model.
// Usage: write_model_curve FS QMS QES RE LE COUNT
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/support/loudspeaker_model.h"

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: write_model_curve FS QMS QES RE LE COUNT\n");
        return 64;
    }
    double values[5];
    for (int i = 0; i < 5; ++i) values[i] = std::strtod(argv[i + 1], nullptr);
    const loudspeaker_model::Driver driver{values[0], values[1], values[2], values[3], values[4]};
    const std::size_t count = std::stoul(argv[6]);
    const curve::ImpedanceCurve curve =
        loudspeaker_model::ModelCurve(driver, loudspeaker_model::LogSpacedGrid(10, 20000, count));
    for (const curve::CurvePoint& point : curve.points) {
        std::printf("%.17g %.17g %.17g\n", point.frequency, point.magnitude, point.phase);
    }
    return std::fflush(stdout) == 0 ? 0 : 74;
}

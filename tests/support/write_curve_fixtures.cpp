// Writes the committed impedance fixture files into the folder named on the command line:
//   write_curve_fixtures tests/curve/files
#include <cstdio>
#include <fstream>

#include "loudspeaker_model.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_curve_fixtures FOLDER\n");
        return 2;
    }
    for (const loudspeaker_model::FixtureFile& file : loudspeaker_model::FixtureFiles()) {
        const std::string path = std::string(argv[1]) + "/" + file.name;
        std::ofstream out(path, std::ios::binary);
        out << file.text;
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

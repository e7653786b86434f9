// The model's measurement files and a folder of a test's own, for the tests of parvek-calc's commands
// that read files; and the value of one key among a run's result lines.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace cli_test {

// The model's files: the same driver (Fs 42 Hz, Re 6.2 ohm) in free air, with an added mass, in a box.
inline const std::string kFiles = CURVE_FILES_DIR;
inline const std::string kFreeAir = kFiles + "/free_air.zma";
inline const std::string kAddedMass = kFiles + "/added_mass.zma";
inline const std::string kInBox = kFiles + "/in_box.txt";

// A folder of the test's own, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string name = (std::filesystem::temp_directory_path() / "parvek-curve-XXXXXX").string();
        path_ = ::mkdtemp(name.data());
    }
    ~ScratchFolder() { std::filesystem::remove_all(path_); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // Writes the file and gives its path.
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::filesystem::path path = path_ / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
        return path.string();
    }
    std::filesystem::path Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The value of "key<TAB>text" among the lines, or "" when no line has the key.
inline std::string ValueOf(const std::string& lines, const std::string& key) {
    const std::size_t at = lines.find(key + '\t');
    if (at == std::string::npos || (at != 0 && lines[at - 1] != '\n')) return {};
    const std::size_t start = at + key.size() + 1;
    return lines.substr(start, lines.find('\n', start) - start);
}

}  // namespace cli_test

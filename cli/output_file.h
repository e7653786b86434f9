// A file parvek-calc writes, such as a plot: written whole or not at all, and never in place of a
// folder, a device or a file the user may not write.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// Writes the bytes to a new file in the target's folder and renames it over the target once they
// are all on disk, so that a failure leaves the target as it was and removes only that new file. A
// symbolic link is followed and its target replaced. A folder, a device or a file the user may not
// write is refused before anything is written. The new file gets the mode a newly created file gets
// (0666 less the umask), or the permission bits of the file it replaces.
// Returns an empty string when written, otherwise "PATH: reason" with the system's reason.
std::string WriteOutputFile(const std::string& path, std::string_view bytes);

}  // namespace cli

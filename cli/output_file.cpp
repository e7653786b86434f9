/*
 * Replaces a file by way of a temporary one beside it. The path is checked first, then its
 * symbolic links are resolved, so that the rename lands on the final file. Write, fsync, close and
 * rename follow in that order, and the first failure skips the steps after it, except close.
 * Messages name the caller's path, even when a link's target or the temporary file failed.
 */
#include "output_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <utility>

namespace cli {

namespace {

constexpr int kMaxLinks = 40;  // as the kernel's own limit on the links of one path

std::string Failure(const std::string& path, int error) { return path + ": " + std::strerror(error); }

// Follows the path's symbolic links to the file they end in, whether it exists or not, so that the
// link stays and its target is replaced; 0, or the errno of the failure.
int FollowLinks(std::string& path) {
    for (int links = 0;; ++links) {
        struct stat status {};
        if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return 0;
        // After 40 links a further one gives ELOOP, so links that form a circle end the loop.
        if (links == kMaxLinks) return ELOOP;
        std::string target(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0) return errno;
        target.resize(static_cast<std::size_t>(length));
        // A relative target counts from the link's own folder: "out/a.svg" linking to "b.svg"
        // becomes "out/b.svg".
        if (const std::size_t slash = path.rfind('/'); !target.starts_with('/') && slash != std::string::npos)
            target.insert(0, path, 0, slash + 1);
        path = std::move(target);
    }
}

// 0, or the errno of the write that failed.
int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write may take fewer bytes than asked for; the next round goes on with the rest.
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return 0;
}

mode_t NewFileMode() {
    // The umask can only be read by setting it, so it is put back at once. A umask of 022 gives
    // 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

}  // namespace

std::string WriteOutputFile(const std::string& path, std::string_view bytes) {
    struct stat status {};
    const bool exists = ::stat(path.c_str(), &status) == 0;
    if (!exists && errno != ENOENT) return Failure(path, errno);
    if (exists) {
        if (S_ISDIR(status.st_mode)) return Failure(path, EISDIR);
        if (!S_ISREG(status.st_mode)) return path + ": Not a regular file";
        if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return Failure(path, errno);
    }
    std::string target = path;
    if (const int error = FollowLinks(target); error != 0) return Failure(path, error);
    const mode_t mode = exists ? status.st_mode & 0777 : NewFileMode();

    const std::size_t slash = target.rfind('/');
    // The same folder keeps both names on one file system, which rename requires.
    std::string temporary = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) +
                            ".parvek-calc-XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) return Failure(path, errno);
    // mkostemp creates the file for its owner alone, so the mode is set explicitly.
    int error = ::fchmod(fd, mode) != 0 ? errno : WriteAll(fd, bytes);
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error == 0) return {};
    ::unlink(temporary.c_str());
    return Failure(path, error);
}

}  // namespace cli

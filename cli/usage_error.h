// A command line or batch table that parvek-calc cannot run: reported in one line, exit 64.
#pragma once

#include <stdexcept>

namespace cli {

// A command line that is not one of parvek-calc's: its line points to --help.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A table whose first line does not name the command's values; the line shows what it read.
class TableError : public UsageError {
public:
    using UsageError::UsageError;
};

}  // namespace cli

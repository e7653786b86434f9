// A command line or batch header that parvek-calc cannot run: reported with the usage, exit 64.
#pragma once

#include <stdexcept>

namespace cli {

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace cli

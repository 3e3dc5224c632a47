#pragma once

// Runs zorvane-cli as a user would and captures what it prints.

#include <string>
#include <vector>

namespace zorvane::testing {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

CliRun runCli(const std::vector<std::string>& args);

} // namespace zorvane::testing

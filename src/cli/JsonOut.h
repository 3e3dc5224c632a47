#pragma once

// Printing results: JSON objects one per line, and errors on stderr.

#include <nlohmann/json.hpp>
#include <string>

namespace zorvane::cli {

void printJson(const nlohmann::json& value);
// Prints "zorvane-cli: <message>" on stderr and returns the exit code for a failed command.
int fail(const std::string& message);

} // namespace zorvane::cli

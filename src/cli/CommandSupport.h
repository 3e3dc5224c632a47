#pragma once

// What several commands share: the --history option and loading the tables of that file, and the
// --timeout option of the commands that fetch draws.

#include "draws/DrawStore.h"
#include "platform/Result.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <string>

namespace zorvane::cli {

// Adds the required --history option (a history file) to `cmd`.
void addHistoryOption(CLI::App& cmd, std::string& historyPath);

// The tables of a history file, built as the initial load builds them.
Result<TablesSnapshot> LoadTables(const std::string& historyPath);

// Adds --timeout: seconds to wait for each answer of a draw source.
void addTimeoutOption(CLI::App& cmd, double& seconds);

// The --timeout value as the HTTP client takes it.
std::chrono::milliseconds answerTimeout(double seconds);

} // namespace zorvane::cli

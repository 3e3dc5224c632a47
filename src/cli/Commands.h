#pragma once

// The subcommands of zorvane-cli. Each adds itself to the app and, when chosen, runs and sets
// the process exit code.

#include <CLI/CLI.hpp>

namespace zorvane::cli {

struct ExitCode {
    int value = 0;
};

void addTablesCommand(CLI::App& app, ExitCode& exitCode);
void addScheduleCommand(CLI::App& app, ExitCode& exitCode);
void addHistoryCommand(CLI::App& app, ExitCode& exitCode);
void addBetsCommand(CLI::App& app, ExitCode& exitCode);
void addProfitTableCommand(CLI::App& app, ExitCode& exitCode);
void addMultipliersCommand(CLI::App& app, ExitCode& exitCode);
void addPredictCommand(CLI::App& app, ExitCode& exitCode);
void addVerifyCommand(CLI::App& app, ExitCode& exitCode);
void addSearchCommand(CLI::App& app, ExitCode& exitCode);
void addFetchCommand(CLI::App& app, ExitCode& exitCode);
void addFollowCommand(CLI::App& app, ExitCode& exitCode);
void addArchiveCommand(CLI::App& app, ExitCode& exitCode);

void addSchemeCommand(CLI::App& app, ExitCode& exitCode);

} // namespace zorvane::cli

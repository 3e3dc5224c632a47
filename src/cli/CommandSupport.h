#pragma once

// What several commands share: the --history option and loading the tables of that file, the
// --timeout option of the commands that fetch draws, the results site's address, and the valid
// ranges of options that several commands take (each range shows in --help; a value outside it
// is an error with exit status 1).

#include "draws/DrawStore.h"
#include "platform/Result.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <string>

namespace zorvane::cli {

// Digits predicted per position: one to all ten.
inline constexpr int kMaxDigitsPerPosition = 10;
// Chase periods: the doubling plan of a chase holds at most this many attempts.
inline constexpr int kMaxChasePeriods = 10'000;
// Draws a fetch may ask a source for (more than two years of draws).
inline constexpr int kMaxFetchCount = 100'000;
// Seconds to wait for one answer.
inline constexpr double kMinTimeoutSeconds = 0.1;
inline constexpr double kMaxTimeoutSeconds = 3600;

CLI::Range digitsPerPositionRange();
CLI::Range chasePeriodsRange();
// Verify periods and draw-history rows: 1 or more.
CLI::Range atLeastOneRange();
// A finite number from `min` to `max` (CLI::Range lets "nan" through: no comparison is true).
CLI::Validator finiteRange(double min, double max);
// A money amount: a positive number of yuan.
CLI::Validator amountRange();

// Adds the required --history option (a history file) to `cmd`.
void addHistoryOption(CLI::App& cmd, std::string& historyPath);

// The tables of a history file, built as the initial load builds them.
Result<TablesSnapshot> loadTables(const std::string& historyPath);

// Adds --timeout: seconds to wait for each answer of a draw source.
void addTimeoutOption(CLI::App& cmd, double& seconds);

// The --timeout value as the HTTP client takes it, saturated to the option's range.
std::chrono::milliseconds answerTimeout(double seconds);

// Adds --results-url, which takes the site's address or the address of its results page.
CLI::Option* addResultsUrlOption(CLI::App& cmd, std::string& url, const std::string& description);

// The results site's base address from the site's address or its results page's ("…/award/zrvq/",
// with or without the last "/", or a day's page "…/award/zrvq/20261211.html").
std::string resultsSiteAddress(std::string url);

} // namespace zorvane::cli

/*
 * Helpers shared by the commands: option ranges and a finite-number validator, the --history
 * option and loading its tables, the --timeout option and its conversion to milliseconds, and the
 * --results-url option, whose value is trimmed to the site's base address.
 */
#include "cli/CommandSupport.h"

#include "app/HistoryImport.h"
#include "draws/ResultsPageSource.h"
#include "platform/TextNumber.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

namespace zorvane::cli {

CLI::Range digitsPerPositionRange() {
    return CLI::Range(1, kMaxDigitsPerPosition);
}

CLI::Range chasePeriodsRange() {
    return CLI::Range(1, kMaxChasePeriods);
}

CLI::Range atLeastOneRange() {
    return CLI::Range(1, std::numeric_limits<int>::max());
}

CLI::Validator finiteRange(double min, double max) {
    std::ostringstream description;
    description << "NUMBER in [" << min << " - " << max << "]";
    return CLI::Validator(
        [min, max](std::string& input) -> std::string {
            const std::optional<double> value = wholeNumber(input);
            if (!value || *value < min || *value > max) {
                std::ostringstream message;
                message << "Value " << input << " is not a number from " << min << " to " << max;
                return message.str();
            }
            // CLI11 treats an empty message as a valid value.
            return {};
        },
        description.str());
}

CLI::Validator amountRange() {
    return finiteRange(0.001, 1e9);
}

void addHistoryOption(CLI::App& cmd, std::string& historyPath) {
    cmd.add_option("--history", historyPath, "History file (PERIOD<TAB>DIGITS[<TAB>TIME] lines)")
        ->required();
}

Result<TablesSnapshot> loadTables(const std::string& historyPath) {
    SystemClock clock;
    // The state lives only for this call; only the snapshot of its tables is returned.
    AppState state(clock);
    Result<BuildOutcome> built = ImportHistory(state, historyPath);
    if (!built)
        return Error{built.error()};
    return state.draws.tables();
}

void addTimeoutOption(CLI::App& cmd, double& seconds) {
    cmd.add_option("--timeout", seconds, "Seconds to wait for each answer")
        ->check(finiteRange(kMinTimeoutSeconds, kMaxTimeoutSeconds));
}

std::chrono::milliseconds answerTimeout(double seconds) {
    // NaN fails every comparison, so it is caught first.
    const double bounded = std::isnan(seconds)
                               ? kMinTimeoutSeconds
                               : std::clamp(seconds, kMinTimeoutSeconds, kMaxTimeoutSeconds);
    // Example: 2.5 s gives 2500 ms; 0.01 s is raised to 0.1 s and gives 100 ms.
    return std::chrono::milliseconds(std::llround(bounded * 1000));
}

CLI::Option* addResultsUrlOption(CLI::App& cmd, std::string& url, const std::string& description) {
    // The transform rewrites the value as it is parsed, so the option always holds the base
    // address.
    return cmd.add_option("--results-url", url, description)
        ->transform(std::function<std::string(std::string)>(resultsSiteAddress));
}

std::string resultsSiteAddress(std::string url) {
    const auto trimSlashes = [&] {
        while (!url.empty() && url.back() == '/')
            url.pop_back();
    };
    trimSlashes();
    // A day's page: eight digits and ".html".
    constexpr std::string_view kHtml = ".html";
    // Needs room for ".html", eight digits and a slash before them; a match strips the digits and
    // ".html", and the slash left behind is trimmed.
    if (url.ends_with(kHtml) && url.size() >= kHtml.size() + 9) {
        const std::string_view day = std::string_view(url).substr(url.size() - kHtml.size() - 8, 8);
        if (std::all_of(day.begin(), day.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
            url[url.size() - kHtml.size() - 9] == '/') {
            url.resize(url.size() - kHtml.size() - 8);
            trimSlashes();
        }
    }
    // The page path loses its trailing slashes, because the slashes of url were already trimmed.
    std::string_view page = kResultsPagePath;
    while (!page.empty() && page.back() == '/')
        page.remove_suffix(1);
    // The page path is stripped only once.
    if (url.ends_with(page))
        url.resize(url.size() - page.size());
    trimSlashes();
    return url;
}

} // namespace zorvane::cli

#include "app/Startup.h"
#include "app/VendorClient.h"
#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "cli/JsonOut.h"
#include "draws/HistoryFile.h"
#include "draws/ResultsPageSource.h"
#include "draws/VendorSource.h"
#include "platform/AtomicFile.h"
#include "platform/CurlTransport.h"

#include <iostream>

namespace zorvane::cli {
namespace {

struct FetchOptions {
    std::string resultsUrl;
    std::string vendorUrl;
    std::string out;
    int count = kInitialHistoryTarget;
    double timeoutSeconds = 30;
};

int runFetch(const FetchOptions& options) {
    SystemClock clock;
    const TimeUtil time(clock);
    CurlTransport transport;
    HttpClient http(transport);
    const std::chrono::milliseconds timeout = answerTimeout(options.timeoutSeconds);
    DrawStore store;
    store.setHistoryTarget(options.count);
    bool first = false;
    bool loaded = false;
    std::string problem;
    if (!options.vendorUrl.empty()) {
        VendorOptions vendorOptions;
        vendorOptions.vendorUrl = options.vendorUrl;
        VendorClient vendor(vendorOptions, &http, timeout);
        // Today and the draws' dates follow the server's clock, as the program's do.
        ClockCheck(clock, vendor.ServerTime());
        loaded = FetchFromVendor(store, vendor, time, first, {}, &problem);
    } else {
        loaded = FetchFromResultsPage(store, http, {options.resultsUrl, timeout}, time, first, {},
                                      &problem);
    }
    if (!loaded)
        return fail("no history loaded: " + problem);

    const std::vector<HistoryRow> rows = store.historyList();
    const std::string text = "# Fetched from " +
                             (options.vendorUrl.empty() ? options.resultsUrl : options.vendorUrl) +
                             "\n" + FormatHistoryText(rows);
    if (Status written = writeFileAtomically(options.out, text); !written)
        return fail(written.error());
    std::cout << "wrote " << rows.size() << " draws (" << rows.back().period << " to "
              << rows.front().period << ") to " << options.out << '\n';
    return 0;
}

} // namespace

void addFetchCommand(CLI::App& app, ExitCode& exitCode) {
    auto options = std::make_shared<FetchOptions>();
    CLI::App* cmd =
        app.add_subcommand("fetch", "Load the recent draws from a source and write a history file");
    auto* results = addResultsUrlOption(*cmd, options->resultsUrl,
                                        "Address of the results site or of its results page");
    auto* vendor = cmd->add_option("--vendor-url", options->vendorUrl,
                                   "Base address of the vendor data service");
    results->excludes(vendor);
    vendor->excludes(results);
    cmd->add_option("--out", options->out, "History file to write")->required();
    cmd->add_option("--count", options->count, "Draws to load at least (raised to 30)")
        ->check(CLI::Range(1, kMaxFetchCount));
    addTimeoutOption(*cmd, options->timeoutSeconds);
    cmd->callback([options, &exitCode, results, vendor] {
        if (results->count() + vendor->count() != 1) {
            exitCode.value = fail("give --results-url or --vendor-url");
            return;
        }
        exitCode.value = runFetch(*options);
    });
}

} // namespace zorvane::cli

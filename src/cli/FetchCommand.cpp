/*
 * Adds the "fetch" command, which loads recent draws from the vendor service or from the results
 * page into a DrawStore under one overall deadline. It formats the draws as history text under a
 * header line and checks that the text parses, enters and builds tables with the same number of
 * draws. Only then does it write the file atomically. An error at any step writes nothing.
 */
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

#include <condition_variable>
#include <iostream>
#include <mutex>
#include <stop_token>
#include <thread>

namespace zorvane::cli {
namespace {

struct FetchOptions {
    std::string resultsUrl;
    std::string vendorUrl;
    std::string out;
    // The default target is the initial history target; the default time-out is 30 seconds.
    int count = kInitialHistoryTarget;
    double timeoutSeconds = 30;
};

// The text is read back as the history commands will read it, before it is written: a file that
// the program itself would refuse is never put in place.
Status checkReadsBack(const std::string& text, const std::string& out, const TimeUtil& time,
                      std::size_t expectedDraws) {
    Result<std::vector<LoadedDraw>> draws = ParseHistoryText(text, out, time.now());
    if (!draws)
        return Error{draws.error()};
    // Every fetched row must come back from the text, or the file would hold fewer draws than were
    // fetched.
    if (draws.value().size() != expectedDraws)
        return Error{std::to_string(draws.value().size()) + " of " + std::to_string(expectedDraws) +
                     " draws read back"};
    DrawStore store;
    EnterInitialDraws(store, draws.value());
    // Entering may also lose draws; any count other than the expected one is refused.
    if (store.historyRowCount() != expectedDraws)
        return Error{std::to_string(store.historyRowCount()) + " of " +
                     std::to_string(expectedDraws) + " draws entered"};
    const BuildOutcome built = BuildHistoryTables(store);
    // A bad digit is reported with its period; any other failed build gets a general message.
    if (built.status != BuildOutcome::Status::Built)
        return Error{built.status == BuildOutcome::Status::BadDigit
                         ? "a digit outside 0-9 in draw " + built.badPeriod
                         : std::string("the tables were not built")};
    return {};
}

// Asks for a stop once `timeout` has passed, so the time-out bounds the whole fetch (every
// request, the parse and the checks), not each answer alone.
class FetchDeadline {
public:
    explicit FetchDeadline(std::chrono::milliseconds timeout)
        : m_watch([this, timeout](std::stop_token cancelled) {
              std::mutex mutex;
              std::condition_variable_any wake;
              std::unique_lock lock(mutex);
              // The predicate is always false, so the wait ends only when the time-out passes or
              // the jthread is asked to stop; only the time-out requests a stop on m_stop.
              wake.wait_for(lock, cancelled, timeout, [] { return false; });
              if (!cancelled.stop_requested())
                  m_stop.request_stop();
          }) {}
    std::stop_token token() const { return m_stop.get_token(); }
    bool passed() const { return m_stop.stop_requested(); }

private:
    std::stop_source m_stop;
    // Declared after m_stop, so the stop source the thread uses exists before the thread starts
    // and is destroyed only after the jthread destructor has stopped and joined it.
    std::jthread m_watch; // last: stopped and joined first
};

int runFetch(const FetchOptions& options) {
    SystemClock clock;
    const TimeUtil time(clock);
    CurlTransport transport;
    HttpClient http(transport);
    const std::chrono::milliseconds timeout = answerTimeout(options.timeoutSeconds);
    const FetchDeadline deadline(timeout.count() > 0 ? timeout : kDefaultHttpTimeout);
    DrawStore store;
    store.setHistoryTarget(options.count);
    // first and problem are filled in by the fetch calls.
    bool first = false;
    bool loaded = false;
    std::string problem;
    if (!options.vendorUrl.empty()) {
        VendorOptions vendorOptions;
        vendorOptions.vendorUrl = options.vendorUrl;
        VendorClient vendor(vendorOptions, &http, timeout);
        // Today and the draws' dates follow the server's clock, as the program's do.
        ClockCheck(clock, vendor.ServerTime());
        loaded = FetchFromVendor(store, vendor, time, first, deadline.token(), &problem);
    } else {
        loaded = FetchFromResultsPage(store, http, {options.resultsUrl, timeout}, time, first,
                                      deadline.token(), &problem);
    }
    // Checked before loaded, so a stopped fetch reports the time-out rather than the problem it
    // left behind.
    if (deadline.passed())
        return fail("no history loaded: the fetch took longer than the time-out of " +
                    std::to_string(timeout.count()) + " ms and was stopped");
    if (!loaded)
        return fail("no history loaded: " + problem);
    // A load that succeeded with a problem only prints a notice and goes on.
    if (!problem.empty())
        std::cerr << "notice: " << problem << '\n';

    const std::vector<HistoryRow> rows = store.historyList();
    Result<std::string> body = FormatHistoryText(rows);
    if (!body)
        return fail(body.error());
    // The header line is part of the text that the read-back check parses.
    const std::string text = "# Fetched from " +
                             (options.vendorUrl.empty() ? options.resultsUrl : options.vendorUrl) +
                             "\n" + body.value();
    if (Status readsBack = checkReadsBack(text, options.out, time, rows.size()); !readsBack)
        return fail("the fetched draws would not read back, nothing written: " + readsBack.error());
    if (Status written = writeFileAtomically(options.out, text); !written)
        return fail(written.error());
    // The range is printed from rows.back() to rows.front(); the follow command labels
    // rows.front() as the newest draw.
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
    // Each source excludes the other, and since neither is required, the callback also checks that
    // one of them was given.
    results->excludes(vendor);
    vendor->excludes(results);
    cmd->add_option("--out", options->out, "History file to write")->required();
    cmd->add_option("--count", options->count, "Draws to load at least (raised to 30)")
        ->check(CLI::Range(1, kMaxFetchCount));
    addTimeoutOption(*cmd, options->timeoutSeconds);
    cmd->callback([options, &exitCode, results, vendor] {
        // count() is how many times an option was given, so the sum is 1 only when exactly one
        // source appears.
        if (results->count() + vendor->count() != 1) {
            exitCode.value = fail("give --results-url or --vendor-url");
            return;
        }
        exitCode.value = runFetch(*options);
    });
}

} // namespace zorvane::cli

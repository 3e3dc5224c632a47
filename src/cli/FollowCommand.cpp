#include "app/ArchiveTools.h"
#include "app/LiveDraws.h"
#include "app/OwnerThread.h"
#include "app/Startup.h"
#include "app/VendorClient.h"
#include "cli/CommandSupport.h"
#include "cli/Commands.h"
#include "cli/JsonOut.h"
#include "platform/CurlTransport.h"

#include <iostream>
#include <limits>
#include <unistd.h>

namespace zorvane::cli {
namespace {

struct FollowOptions {
    std::map<std::string, std::string> flags; // results_url, vendor_url, data_dir
    std::string resultsUrl;
    std::string vendorUrl;
    std::string dataDir;
    int count = kInitialHistoryTarget;
    int draws = -1; // new draws to wait for; -1: until interrupted
    double timeoutSeconds = 20;
};

// Output lines of the countdown and of the fetch passes, all printed on the main thread (the
// owner: the passes post what they report).
class FollowPrinter {
public:
    explicit FollowPrinter(bool terminal) : m_terminal(terminal) {}

    void line(const std::string& text) {
        if (m_countdownShown)
            std::cout << '\n';
        m_countdownShown = false;
        std::cout << text << std::endl;
    }
    // The running countdown rewrites one line on a terminal and is left out elsewhere.
    void countdown(const std::string& label) {
        if (!m_terminal)
            return;
        std::cout << '\r' << label << std::flush;
        m_countdownShown = true;
    }

private:
    bool m_terminal;
    bool m_countdownShown = false;
};

std::string drawLine(const HistoryRow& row) {
    std::string digits;
    for (const std::string& d : row.digits)
        digits += (digits.empty() ? "" : " ") + d;
    return row.period + "  " + digits + "  " + row.drawTime;
}

int runFollow(FollowOptions& options) {
    if (!options.resultsUrl.empty())
        options.flags["results_url"] = options.resultsUrl;
    if (!options.vendorUrl.empty())
        options.flags["vendor_url"] = options.vendorUrl;
    if (!options.dataDir.empty())
        options.flags["data_dir"] = options.dataDir;
    Result<VendorOptions> resolved = ResolveVendorOptions(options.flags, processEnvironment());
    if (!resolved)
        return fail(resolved.error());
    resolved.value().resultsUrl = resultsSiteAddress(resolved.value().resultsUrl);

    FollowPrinter printer(::isatty(STDOUT_FILENO) == 1);
    SystemClock clock;
    const TimeUtil time(clock);
    CurlTransport transport;
    HttpClient http(transport);
    const std::chrono::milliseconds timeout = answerTimeout(options.timeoutSeconds);
    VendorClient vendor(resolved.value(), &http, timeout);

    const ClockCheckOutcome clockCheck = ClockCheck(clock, vendor.ServerTime());
    if (clockCheck.adjusted)
        printer.line("clock: following the server time (" + std::to_string(clockCheck.difference) +
                     " s apart)");

    AppState state(clock);
    state.appConfig.dataDir = resolved.value().dataDir; // bet files of due draws are deleted there
    std::error_code noFolder; // a folder that cannot be made shows as the archive's error
    std::filesystem::create_directories(state.appConfig.dataDir, noFolder);
    if (Status opened = OpenDrawArchive(state); !opened)
        printer.line(opened.error()); // follows without an archive
    state.draws.setHistoryTarget(options.count);
    OwnerQueue owner;
    int appended = 0;
    std::optional<BuildOutcome> built;
    LiveDrawsHooks hooks;
    hooks.showSearchNotice = [&](const std::string& text) { printer.line(text); };
    hooks.historyBuilt = [&](const BuildOutcome& outcome) { built = outcome; };
    hooks.archiveNotice = [&](const std::string& text) { printer.line(text); };
    hooks.drawArrived = [&](const HistoryRow& row) {
        printer.line("new draw  " + drawLine(row));
        ++appended;
    };
    hooks.setCountdownLabel = [&](const std::string& label) {
        if (label.find("期：") != std::string::npos)
            printer.line(label);
        else
            printer.countdown(label);
    };
    LiveDraws live(state, vendor, http, hooks, owner.poster(), {}, timeout);

    printer.line(std::string(kInitialisingNotice));
    const FetchPassResult loaded = live.FetchDraws();
    owner.runPending();
    if (loaded == FetchPassResult::NoSource)
        return fail("no source of draws: give --results-url or --vendor-url");
    if (!built || built->status == BuildOutcome::Status::BadDigit)
        return fail(std::string(kBadDigitMessage));
    const std::vector<HistoryRow> rows = state.draws.historyList();
    printer.line("loaded " + std::to_string(rows.size()) + " draws, " + rows.back().period +
                 " to " + rows.front().period);
    printer.line("newest    " + drawLine(rows.front()));
    if (options.draws == 0)
        return 0;

    // The timer: one tick at the start of every second of the (server-adjusted) clock.
    // Between ticks the main thread runs what the fetch passes post.
    while (options.draws < 0 || appended < options.draws) {
        live.CountdownTick();
        const std::int64_t millis = clock.nowMillis();
        // A few milliseconds past the boundary, so that a slightly early wake-up cannot tick the
        // same second twice and skip the next one (a skipped second 9 delays a fetch by ten).
        owner.runUntil([] { return false; },
                       std::chrono::milliseconds(1000 - ((millis % 1000) + 1000) % 1000 + 5));
    }
    return 0;
}

} // namespace

void addFollowCommand(CLI::App& app, ExitCode& exitCode) {
    auto options = std::make_shared<FollowOptions>();
    CLI::App* cmd = app.add_subcommand(
        "follow", "Load the history, then count down and print each new draw as it is published");
    addResultsUrlOption(*cmd, options->resultsUrl,
                        "Address of the results site or of its results page (or "
                        "ZORVANE_RESULTS_URL)");
    cmd->add_option("--vendor-url", options->vendorUrl,
                    "Base address of the vendor data service (or ZORVANE_VENDOR_URL)");
    cmd->add_option("--data-dir", options->dataDir,
                    "Folder of the saved bet files and the draw archive (or ZORVANE_DATA_DIR)");
    cmd->add_option("--count", options->count, "Draws the initial load must reach (raised to 30)")
        ->check(CLI::Range(1, kMaxFetchCount));
    cmd->add_option("--draws", options->draws,
                    "Stop after this many new draws (0: after the initial load; -1: never)")
        ->check(CLI::Range(-1, std::numeric_limits<int>::max()));
    addTimeoutOption(*cmd, options->timeoutSeconds);
    cmd->callback([options, &exitCode] { exitCode.value = runFollow(*options); });
}

} // namespace zorvane::cli

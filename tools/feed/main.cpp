// zorvane-feed: a loopback stand-in for the results site and the vendor data service, for
// tests and demonstrations. Serves on 127.0.0.1 only and prints the address it listens on.

#include "draws/DrawSchedule.h"
#include "draws/HistoryFile.h"
#include "feed/FeedServer.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <iostream>

namespace {

std::atomic<bool> g_stop{false}; // set by the signal handler; the only state it may touch

void onSignal(int) {
    g_stop = true;
}

} // namespace

int main(int argc, char** argv) {
    using namespace zorvane;
    CLI::App app{"zorvane-feed: results pages and vendor data service on 127.0.0.1"};
    int port = 0;
    std::string history;
    std::uint64_t seed = 1;
    std::int64_t publishDelay = 0;
    std::int64_t clockOffset = 0;
    std::string now;
    // A value of -1 marks --due-in as not given, while 0 sets the clock to the next draw's time
    // exactly.
    int dueIn = -1;
    feed::FeedFaults faults;
    long long delayMs = 0;
    app.add_option("--port", port, "Port on 127.0.0.1 (0: a free port)");
    app.add_option("--history", history, "Serve the draws of this history file");
    app.add_option("--seed", seed, "Seed of the generated draws (without --history)");
    app.add_option("--publish-delay", publishDelay,
                   "Seconds after its draw time that a result appears");
    auto* offsetOption = app.add_option("--clock-offset", clockOffset,
                                        "Shift the feed's clock by this many seconds");
    auto* nowOption =
        app.add_option("--now", now, "Start the feed's clock at \"YYYY-MM-DD HH:MM:SS\" (UTC+8)");
    auto* dueOption = app.add_option(
        "--due-in", dueIn, "Shift the clock so that the next draw is this many seconds away");
    // Only one of the three ways of setting the clock may be given.
    offsetOption->excludes(nowOption)->excludes(dueOption);
    nowOption->excludes(dueOption);
    app.add_flag("--gzip", faults.gzip, "Send gzip-encoded answers");
    app.add_option("--charset", faults.charset, "Charset of the answers")
        ->check(CLI::IsMember({"utf-8", "gbk"}));
    app.add_option("--delay-ms", delayMs, "Wait this long before every answer");
    app.add_option("--failure-rate", faults.failureRate,
                   "Share of requests answered with status 500")
        ->check(CLI::Range(0.0, 1.0));
    app.add_flag("--truncate-gzip", faults.truncateGzip,
                 "With --gzip: cut every gzip stream in half");
    app.add_flag("--garbage-page", faults.garbagePage, "Serve result pages without the draw table");
    CLI11_PARSE(app, argc, argv);
    // The delay is parsed as a plain number and turned into milliseconds once parsing is done.
    faults.delay = std::chrono::milliseconds(delayMs);

    SystemClock clock;
    // Because of the exclusions above, at most one of these branches applies.
    if (!now.empty()) {
        const std::optional<DateTime> start = TimeUtil::ParseDateTime(now);
        if (!start) {
            std::cerr << "zorvane-feed: --now takes \"YYYY-MM-DD HH:MM:SS\"\n";
            return 2;
        }
        clock.adjustTo(TimeUtil::ToUnixSeconds(*start));
    } else if (dueIn >= 0) {
        // With --due-in 30, the clock is set 30 seconds before the next draw's time.
        const PeriodParts next = FollowingDraw(LatestDrawAtOrBefore(clock.nowSeconds()));
        clock.adjustTo(TimeUtil::ToUnixSeconds(DrawTimeOf(next)) - dueIn);
    } else if (clockOffset != 0) {
        clock.adjustTo(clock.nowSeconds() + clockOffset);
    }

    // Generated draws are the default and are replaced by the history file's draws when --history
    // is given; the seed also seeds the server's random failures below.
    feed::FeedDraws draws = feed::FeedDraws::synthetic(seed, publishDelay);
    if (!history.empty()) {
        // The history file is loaded with the adjusted clock's current time.
        Result<std::vector<LoadedDraw>> loaded = LoadHistoryFile(history, TimeUtil(clock).now());
        if (!loaded) {
            std::cerr << "zorvane-feed: " << loaded.error() << '\n';
            return 1;
        }
        draws = feed::FeedDraws::fromHistory(loaded.value(), publishDelay);
    }

    feed::FeedServer server(std::move(draws), clock, faults, seed);
    // A binding failure ends the program with status 1, and the message names the port that was
    // asked for, which is 0 when any free port was requested.
    if (server.start(port) == 0) {
        std::cerr << "zorvane-feed: cannot listen on 127.0.0.1:" << port << '\n';
        return 1;
    }
    // The handlers only set g_stop, and they are installed once the server is listening.
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    std::cout << "zorvane-feed listening on " << server.baseUrl() << " (feed clock "
              << TimeUtil::FormatDateTime(TimeUtil::FromUnixTime(clock.nowSeconds())) << ")"
              << std::endl;
    // The flag is polled every 100 ms, so the server is stopped and its thread joined shortly
    // after a signal.
    while (!g_stop)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    server.stop();
    return 0;
}

#pragma once

// FetchDraws, the fetch pass: asks the vendor data service, then the results page, for draws.
// The first pass after start-up loads the history (initial mode) and builds the tables; every
// later pass fetches the pending draw (update mode).
//
// Passes are serialised: a pass that starts while another runs returns at once (Busy), so two
// passes never enter the same draw or build the tables twice; the countdown asks again ten
// seconds later. A failed initial load is retried with a growing pause (not in a tight loop
// against a dead server) and reports through the notice hook what it is waiting for; with no
// source configured at all it says so and stops.
//
// DrawFetcher may be called from any thread. startFetchPass runs a pass on a thread of its own;
// the fetcher stops and joins those threads when it is destroyed.

#include "draws/DrawStore.h"
#include "draws/HttpClient.h"
#include "draws/ResultsPageSource.h"
#include "draws/TimeUtil.h"
#include "draws/VendorDataCall.h"

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace zorvane {

struct FetchSources {
    VendorDataCall* vendor = nullptr; // none: the vendor source is skipped
    HttpClient* http = nullptr;       // for the results page
    ResultsPageSite resultsPage;      // baseUrl "": the results page is skipped
};

// What other parts of the program do with the outcome of a pass. Each hook is optional and is
// called on the pass's thread; a hook that starts long work starts its own thread.
struct FetchHooks {
    std::function<void(const BuildOutcome&)> tablesBuilt; // after the initial load: the search
    std::function<void(const HistoryRow&)> drawAppended;  // a new draw: EvaluateAllSchemes
    std::function<void(const std::string&)> notice;       // the search notice panel
    // No source answered the initial load: the stored draws to start on instead, oldest first
    // (fewer than 30: go on waiting for the sources). Asked at most once a pass.
    std::function<std::vector<LoadedDraw>()> storedDraws;
    // The draws this pass entered into the list, oldest first, and the source they came from.
    std::function<void(const std::vector<HistoryRow>&, const std::string& source)> drawsEntered;
    // After an initial load from the sources: the newest stored draw, if any; the draws between
    // it and the loaded ones (missed while the program was closed) are then fetched and handed
    // to `missedDrawsFetched` (oldest first) to be stored. They do not enter the list.
    std::function<std::optional<LoadedDraw>()> newestStoredDraw;
    std::function<void(const std::vector<LoadedDraw>&, const std::string& source)>
        missedDrawsFetched;
};

struct FetchRetry {
    std::chrono::milliseconds firstPause{1000};
    std::chrono::milliseconds longestPause{30'000};
};

// LoadedStored: the tables were built from stored draws while no source answered; later passes
// fetch the draws missed meanwhile (draws/MissedDraws.h).
enum class FetchPassResult { Loaded, LoadedStored, Appended, NoNewDraw, NoSource, Busy, Stopped };

// The search notice while the initial load waits, and when no source is configured.
inline constexpr std::string_view kNoSourceNotice =
    "未设置开奖数据地址：请设置开奖网站地址（results_url）或数据服务地址（vendor_url）。";
std::string InitialLoadWaitNotice(int attempt, std::chrono::milliseconds pause,
                                  const std::string& problems);
// The search notice of a start on stored draws: the newest stored draw and since when.
std::string StoredDrawsNotice(const LoadedDraw& newest, const DateTime& since);
// The notice when the sources answer again and the missed draws have entered.
std::string MissedDrawsNotice(const std::vector<HistoryRow>& entered);

class DrawFetcher {
public:
    DrawFetcher(DrawStore& store, const TimeUtil& time, FetchSources sources, FetchHooks hooks,
                FetchRetry retry = {});
    ~DrawFetcher();
    DrawFetcher(const DrawFetcher&) = delete;
    DrawFetcher& operator=(const DrawFetcher&) = delete;

    // One pass on the calling thread.
    FetchPassResult FetchDraws(std::stop_token stop = {});

    // One pass on a new thread.
    void startFetchPass();

private:
    struct PassThread {
        std::jthread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };
    bool attempt(bool& first, std::stop_token stop, std::string& problems, std::string& source);
    bool startOnStoredDraws(const std::string& problems);
    void fetchDrawsMissedWhileClosed(std::stop_token stop);

    DrawStore& m_store;
    const TimeUtil& m_time;
    FetchSources m_sources;
    FetchHooks m_hooks;
    FetchRetry m_retry;
    std::mutex m_passMutex;
    std::mutex m_threadsMutex;
    std::vector<PassThread> m_threads;
};

} // namespace zorvane

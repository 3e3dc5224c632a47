/*
 * Runs fetch passes that fill and extend the draw store from the vendor data service or the
 * results page. FetchDraws first catches up missed draws if the store already holds rows. It then
 * calls attempt in a loop. A successful initial load builds the tables and fetches draws missed
 * while closed; a later success reports the newest row. A failed initial load either starts on
 * stored draws (asked once) or sleeps with a doubling pause until stopped. Each outcome goes out
 * through the optional FetchHooks, and startFetchPass runs the same pass on a tracked jthread.
 */
#include "draws/FetchPass.h"

#include "draws/DrawSchedule.h"
#include "draws/MissedDraws.h"
#include "draws/VendorSource.h"

#include <algorithm>
#include <condition_variable>

namespace zorvane {

std::string InitialLoadWaitNotice(int attempt, std::chrono::milliseconds pause,
                                  const std::string& problems) {
    // Rounds the pause up to whole seconds for the notice, so 1500 ms shows as 2 and 1000 ms as 1.
    const auto seconds = (pause.count() + 999) / 1000;
    return "正在等待开奖数据：第" + std::to_string(attempt) + "次载入未成功，" +
           std::to_string(seconds) + "秒后重试（" + problems + "）";
}

std::string StoredDrawsNotice(const LoadedDraw& newest, const DateTime& since) {
    return "数据源暂无应答，现按本地存档的开奖数据运行（存档最新一期 " + newest.period +
           "，开奖于 " + newest.drawTime + "；自 " + TimeUtil::FormatDateTime(since) +
           " 起离线），正在继续尝试连接数据源……";
}

std::string MissedDrawsNotice(const std::vector<HistoryRow>& entered) {
    // An empty list gives an empty notice instead of reading front() and back() of nothing.
    if (entered.empty())
        return {};
    return "数据源已恢复：补入离线期间的 " + std::to_string(entered.size()) + " 期开奖（" +
           entered.front().period + " 至 " + entered.back().period + "）";
}

DrawFetcher::DrawFetcher(DrawStore& store, const TimeUtil& time, FetchSources sources,
                         FetchHooks hooks, FetchRetry retry)
    : m_store(store), m_time(time), m_sources(std::move(sources)), m_hooks(std::move(hooks)),
      m_retry(retry) {}

DrawFetcher::~DrawFetcher() {
    std::lock_guard lock(m_threadsMutex);
    m_threads.clear(); // each jthread asks its pass to stop, then joins
}

// Tries the vendor service first and the results page only if the vendor is absent or fails; the
// first success sets `source` and returns true. `first` is passed through to the fetch routines,
// and FetchDraws reads it as initial versus update mode.
bool DrawFetcher::attempt(bool& first, std::stop_token stop, std::string& problems,
                          std::string& source) {
    problems.clear();
    std::string problem;
    if (m_sources.vendor && !m_sources.vendor->vendorServer().empty()) {
        if (FetchFromVendor(m_store, *m_sources.vendor, m_time, first, stop, &problem)) {
            if (!problem.empty() && m_hooks.notice)
                m_hooks.notice("数据服务：" + problem); // what the load left out
            source = kVendorSourceName;
            return true;
        }
        // A vendor failure's reason is kept so it can be joined with the page's reason if that
        // source fails too.
        problems = "数据服务：" + problem;
    }
    if (m_sources.http && !m_sources.resultsPage.baseUrl.empty()) {
        // Cleared so a vendor reason left in `problem` is not reported again as the page's.
        problem.clear();
        if (FetchFromResultsPage(m_store, *m_sources.http, m_sources.resultsPage, m_time, first,
                                 stop, &problem)) {
            source = kResultsPageSourceName;
            return true;
        }
        // Reasons are joined vendor first, e.g. a vendor reason A and a page reason B give the
        // vendor label with A, the separator, then the page label with B.
        problems += (problems.empty() ? "" : "；") + std::string("开奖网页：") + problem;
    }
    return false;
}

FetchPassResult DrawFetcher::FetchDraws(std::stop_token stop) {
    // Serialises passes: a second caller returns Busy instead of blocking while the first pass may
    // sit in its retry sleep.
    std::unique_lock pass(m_passMutex, std::try_to_lock);
    if (!pass.owns_lock())
        return FetchPassResult::Busy;
    // The same source tests as attempt, so NoSource is returned exactly when attempt would try
    // nothing.
    const bool haveVendor = m_sources.vendor && !m_sources.vendor->vendorServer().empty();
    const bool havePage = m_sources.http && !m_sources.resultsPage.baseUrl.empty();
    if (!haveVendor && !havePage) {
        if (m_hooks.notice)
            m_hooks.notice(std::string(kNoSourceNotice));
        return FetchPassResult::NoSource;
    }

    // Behind by more than the draw due now (a start on stored draws, a long gap): the missed
    // draws enter first, in order.
    if (m_store.tables()->rows() > 0) {
        std::string problem;
        // A nullopt result falls through to the ordinary fetch loop below, while a caught-up
        // result with no entered draws ends the pass as NoNewDraw.
        if (std::optional<CatchUp> caught =
                CatchUpDraws(m_store, m_sources, m_time, stop, &problem)) {
            if (caught->entered.empty())
                return FetchPassResult::NoNewDraw;
            if (m_hooks.notice)
                m_hooks.notice(MissedDrawsNotice(caught->entered));
            if (m_hooks.drawsEntered)
                m_hooks.drawsEntered(caught->entered, caught->source);
            // `entered` is oldest first, so back() is the newest draw and is the one announced as
            // appended.
            if (m_hooks.drawAppended)
                m_hooks.drawAppended(caught->entered.back());
            return FetchPassResult::Appended;
        }
    }

    // Retry pauses double from firstPause up to longestPause: with the defaults 1 s, 2 s, 4 s, 8
    // s, 16 s, then 30 s each time.
    std::chrono::milliseconds pause = m_retry.firstPause;
    bool storedDrawsAsked = false;
    for (int attemptNumber = 1;; ++attemptNumber) {
        if (stop.stop_requested())
            return FetchPassResult::Stopped;
        // Reset each attempt, so a stale value from an earlier try cannot make a later one look
        // like an initial load.
        bool first = false;
        std::string problems;
        std::string source;
        const bool ok = attempt(first, stop, problems, source);
        if (ok && first) {
            const BuildOutcome outcome = BuildHistoryTables(m_store);
            if (m_hooks.drawsEntered) {
                // historyList is newest first; reversing hands drawsEntered the oldest-first order
                // FetchHooks documents.
                std::vector<HistoryRow> rows = m_store.historyList();
                std::reverse(rows.begin(), rows.end());
                m_hooks.drawsEntered(rows, source);
            }
            if (m_hooks.tablesBuilt)
                m_hooks.tablesBuilt(outcome);
            // Runs only after the tables are built and reported, so the missed draws go to storage
            // without delaying the search.
            fetchDrawsMissedWhileClosed(stop);
            return FetchPassResult::Loaded;
        }
        if (ok) {
            // In update mode the store's newest row is taken as the draw just entered; with no row
            // nothing is reported but the result is still Appended.
            if (std::optional<HistoryRow> newest = m_store.newestRow()) {
                if (m_hooks.drawsEntered)
                    m_hooks.drawsEntered({*newest}, source);
                if (m_hooks.drawAppended)
                    m_hooks.drawAppended(*newest);
            }
            return FetchPassResult::Appended;
        }
        // A failure outside initial mode ends the pass without retrying; only the initial load
        // waits and tries again.
        if (!first)
            return FetchPassResult::NoNewDraw;
        // Stored draws are offered once per pass, on the first failed initial attempt, before any
        // waiting.
        if (!storedDrawsAsked) {
            storedDrawsAsked = true;
            if (startOnStoredDraws(problems))
                return FetchPassResult::LoadedStored;
        }

        if (m_hooks.notice)
            m_hooks.notice(InitialLoadWaitNotice(attemptNumber, pause, problems));
        std::mutex sleepMutex;
        std::condition_variable_any sleeper;
        std::unique_lock sleepLock(sleepMutex);
        // With a predicate that is always false, the stop_token overload of wait_for returns false
        // both on timeout and on stop, so stop_requested() tells the two apart; nothing ever
        // notifies this local condition variable.
        if (sleeper.wait_for(sleepLock, stop, pause, [] { return false; }) || stop.stop_requested())
            return FetchPassResult::Stopped;
        pause = std::min(pause * 2, m_retry.longestPause);
    }
}

bool DrawFetcher::startOnStoredDraws(const std::string& problems) {
    if (!m_hooks.storedDraws)
        return false;
    const std::vector<LoadedDraw> stored = m_hooks.storedDraws();
    // Starts on stored draws only if there are at least kInitialHistoryTarget of them and the
    // store's history is still empty.
    if (stored.size() < static_cast<std::size_t>(kInitialHistoryTarget) ||
        m_store.historyRowCount() != 0)
        return false;
    EnterInitialDraws(m_store, stored);
    BuildOutcome outcome = BuildHistoryTables(m_store);
    // The notice is kept in the outcome so tablesBuilt receives it; the live notice also appends
    // the sources' failure reasons.
    outcome.storedDrawsNotice = StoredDrawsNotice(stored.back(), m_time.now());
    if (m_hooks.notice)
        m_hooks.notice(outcome.storedDrawsNotice + "（" + problems + "）");
    if (m_hooks.tablesBuilt)
        m_hooks.tablesBuilt(outcome);
    return true;
}

void DrawFetcher::fetchDrawsMissedWhileClosed(std::stop_token stop) {
    if (!m_hooks.newestStoredDraw || !m_hooks.missedDrawsFetched)
        return;
    const std::optional<LoadedDraw> stored = m_hooks.newestStoredDraw();
    const std::vector<HistoryRow> list = m_store.historyList();
    // historyList is newest first, so list.back() is the oldest loaded draw, the upper end of the
    // gap.
    if (!stored || list.empty())
        return;
    const std::optional<DateTime> storedTime = TimeUtil::ParseDateTime(stored->drawTime);
    const std::optional<DateTime> oldestTime = TimeUtil::ParseDateTime(list.back().drawTime);
    if (!storedTime || !oldestTime)
        return;
    // Each period's year is taken from its own draw time, because a display-form period carries no
    // year.
    const std::optional<PeriodParts> newestStored =
        ParsePeriod(stored->period, DrawDateOf(*storedTime).year);
    const std::optional<PeriodParts> oldestLoaded =
        ParsePeriod(list.back().period, DrawDateOf(*oldestTime).year);
    // If the draw after the newest stored one is at or past the oldest loaded one, e.g. stored up
    // to serial 057 and loaded from 058, there is no gap.
    if (!newestStored || !oldestLoaded ||
        PeriodNumber(FollowingDraw(*newestStored)) >= PeriodNumber(*oldestLoaded))
        return; // nothing missing between them
    std::string problem;
    const std::optional<DrawsSince> missed = FetchDrawsSince(
        m_sources, m_time, FollowingDraw(*newestStored), *oldestLoaded, stop, &problem);
    if (missed && !missed->draws.empty())
        m_hooks.missedDrawsFetched(missed->draws, missed->source);
}

void DrawFetcher::startFetchPass() {
    std::lock_guard lock(m_threadsMutex);
    // Finished pass threads are dropped first; destroying a finished jthread joins it without
    // waiting.
    std::erase_if(m_threads, [](const PassThread& pass) { return pass.finished->load(); });
    // Shared with the thread so it can mark itself done even after its PassThread entry has been
    // moved within the vector.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    // The lambda captures `this`; the destructor's clear of m_threads stops and joins every pass
    // before the members it uses go away.
    m_threads.push_back({std::jthread([this, finished](std::stop_token stop) {
                             FetchDraws(stop);
                             finished->store(true);
                         }),
                         finished});
}

} // namespace zorvane

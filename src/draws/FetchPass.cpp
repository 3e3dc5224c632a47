#include "draws/FetchPass.h"

#include "draws/VendorSource.h"

#include <condition_variable>

namespace zorvane {

std::string InitialLoadWaitNotice(int attempt, std::chrono::milliseconds pause,
                                  const std::string& problems) {
    const auto seconds = (pause.count() + 999) / 1000;
    return "正在等待开奖数据：第" + std::to_string(attempt) + "次载入未成功，" +
           std::to_string(seconds) + "秒后重试（" + problems + "）";
}

DrawFetcher::DrawFetcher(DrawStore& store, const TimeUtil& time, FetchSources sources,
                         FetchHooks hooks, FetchRetry retry)
    : m_store(store), m_time(time), m_sources(std::move(sources)), m_hooks(std::move(hooks)),
      m_retry(retry) {}

DrawFetcher::~DrawFetcher() {
    std::lock_guard lock(m_threadsMutex);
    m_threads.clear(); // each jthread asks its pass to stop, then joins
}

bool DrawFetcher::attempt(bool& first, std::stop_token stop, std::string& problems) {
    problems.clear();
    std::string problem;
    if (m_sources.vendor && !m_sources.vendor->vendorServer().empty()) {
        if (FetchFromVendor(m_store, *m_sources.vendor, m_time, first, stop, &problem)) {
            if (!problem.empty() && m_hooks.notice)
                m_hooks.notice("数据服务：" + problem); // what the load left out
            return true;
        }
        problems = "数据服务：" + problem;
    }
    if (m_sources.http && !m_sources.resultsPage.baseUrl.empty()) {
        problem.clear();
        if (FetchFromResultsPage(m_store, *m_sources.http, m_sources.resultsPage, m_time, first,
                                 stop, &problem))
            return true;
        problems += (problems.empty() ? "" : "；") + std::string("开奖网页：") + problem;
    }
    return false;
}

FetchPassResult DrawFetcher::FetchDraws(std::stop_token stop) {
    std::unique_lock pass(m_passMutex, std::try_to_lock);
    if (!pass.owns_lock())
        return FetchPassResult::Busy;
    const bool haveVendor = m_sources.vendor && !m_sources.vendor->vendorServer().empty();
    const bool havePage = m_sources.http && !m_sources.resultsPage.baseUrl.empty();
    if (!haveVendor && !havePage) {
        if (m_hooks.notice)
            m_hooks.notice(std::string(kNoSourceNotice));
        return FetchPassResult::NoSource;
    }

    std::chrono::milliseconds pause = m_retry.firstPause;
    for (int attemptNumber = 1;; ++attemptNumber) {
        if (stop.stop_requested())
            return FetchPassResult::Stopped;
        bool first = false;
        std::string problems;
        const bool ok = attempt(first, stop, problems);
        if (ok && first) {
            const BuildOutcome outcome = BuildHistoryTables(m_store);
            if (m_hooks.tablesBuilt)
                m_hooks.tablesBuilt(outcome);
            return FetchPassResult::Loaded;
        }
        if (ok) {
            if (m_hooks.drawAppended)
                if (std::optional<HistoryRow> newest = m_store.newestRow())
                    m_hooks.drawAppended(*newest);
            return FetchPassResult::Appended;
        }
        if (!first)
            return FetchPassResult::NoNewDraw;

        if (m_hooks.notice)
            m_hooks.notice(InitialLoadWaitNotice(attemptNumber, pause, problems));
        std::mutex sleepMutex;
        std::condition_variable_any sleeper;
        std::unique_lock sleepLock(sleepMutex);
        if (sleeper.wait_for(sleepLock, stop, pause, [] { return false; }) || stop.stop_requested())
            return FetchPassResult::Stopped;
        pause = std::min(pause * 2, m_retry.longestPause);
    }
}

void DrawFetcher::startFetchPass() {
    std::lock_guard lock(m_threadsMutex);
    std::erase_if(m_threads, [](const PassThread& pass) { return pass.finished->load(); });
    auto finished = std::make_shared<std::atomic<bool>>(false);
    m_threads.push_back({std::jthread([this, finished](std::stop_token stop) {
                             FetchDraws(stop);
                             finished->store(true);
                         }),
                         finished});
}

} // namespace zorvane

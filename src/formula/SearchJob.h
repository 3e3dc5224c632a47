#pragma once

// A search or verify action running on a thread of its own, so that its starter (the window
// thread) never waits for it. Progress lines and messages arrive through the hooks on the
// search thread; the outcome is handed to `finished` on that thread when the run ends. The
// receiver posts them to its own thread.
//
// Destroying a job that still runs asks it to stop between stages and waits for it; a stopped
// run reports `cancelled` and skips the list and the scheme hand-off.

#include "formula/SearchPipeline.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace zorvane {

class SearchJob {
public:
    using Finished = std::function<void(SearchOutcome)>;

    // A search button. `tables` is the snapshot the whole run works on.
    static std::unique_ptr<SearchJob> startSearch(SearchEngine& engine, Pipeline pipeline,
                                                  TablesSnapshot tables, SearchSettings settings,
                                                  SearchHooks hooks, Finished finished);
    // A verify button on a copy of the current table.
    static std::unique_ptr<SearchJob> startVerification(SearchEngine& engine, Pipeline pipeline,
                                                        TablesSnapshot tables, FormulaTable table,
                                                        SearchSettings settings, SearchHooks hooks,
                                                        Finished finished);

    ~SearchJob();
    bool running() const { return m_running.load(); }
    // Waits for the end of the run.
    void wait();

private:
    SearchJob() = default;
    std::atomic<bool> m_running{true};
    std::jthread m_thread;
};

} // namespace zorvane

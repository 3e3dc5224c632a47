/*
 * Runs a search or verify action on a std::jthread owned by a SearchJob. Each start function moves
 * its inputs into the thread's lambda, runs the engine with a CancelToken made from the thread's
 * stop token, hands the outcome to `finished` on that thread, then clears m_running. The lambda
 * holds a raw pointer to its job, which stays valid because the destructor joins the thread before
 * the job's members go.
 */
#include "formula/SearchJob.h"

namespace zorvane {

std::unique_ptr<SearchJob> SearchJob::startSearch(SearchEngine& engine, Pipeline pipeline,
                                                  TablesSnapshot tables, SearchSettings settings,
                                                  SearchHooks hooks, Finished finished) {
    std::unique_ptr<SearchJob> job(new SearchJob);
    SearchJob* self = job.get();
    // The engine is captured by reference, so it must outlive the job.
    job->m_thread = std::jthread([self, &engine, pipeline, tables = std::move(tables),
                                  settings = std::move(settings), hooks = std::move(hooks),
                                  finished = std::move(finished)](std::stop_token stop) {
        SearchOutcome outcome =
            engine.runSearch(pipeline, tables, settings, hooks, CancelToken(stop));
        if (finished)
            finished(std::move(outcome));
        // Cleared only after `finished` returns, so running() stays true while the outcome is
        // being handed over.
        self->m_running.store(false);
    });
    return job;
}

std::unique_ptr<SearchJob> SearchJob::startVerification(SearchEngine& engine, Pipeline pipeline,
                                                        TablesSnapshot tables, FormulaTable table,
                                                        SearchSettings settings, SearchHooks hooks,
                                                        Finished finished) {
    std::unique_ptr<SearchJob> job(new SearchJob);
    SearchJob* self = job.get();
    job->m_thread =
        std::jthread([self, &engine, pipeline, tables = std::move(tables), table = std::move(table),
                      settings = std::move(settings), hooks = std::move(hooks),
                      finished = std::move(finished)](std::stop_token stop) mutable {
            // The lambda is mutable so that its own copy of the table can be moved into the run
            // instead of copied again.
            SearchOutcome outcome = engine.runVerification(pipeline, tables, std::move(table),
                                                           settings, hooks, CancelToken(stop));
            if (finished)
                finished(std::move(outcome));
            self->m_running.store(false);
        });
    return job;
}

SearchJob::~SearchJob() {
    if (m_thread.joinable()) {
        // The stop is requested before the join, so a running job ends early rather than going
        // through its whole run first.
        m_thread.request_stop();
        m_thread.join();
    }
}

void SearchJob::wait() {
    // After one join the thread is no longer joinable, so a later wait or the destructor does
    // nothing.
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace zorvane

#pragma once

// The search and verify buttons' runs off the window thread: one run per pipeline at a time,
// each on a thread of its own (SearchJob) with verification on a shared thread pool. Progress
// lines, messages and the outcome reach the window thread through queued calls, in the order
// the run made them; the receiver applies the outcome to AppState there. Destroying the job
// stops the runs between stages and waits for them; their remaining posts are dropped.
// Window thread only.

#include "formula/SearchJob.h"

#include <QObject>
#include <array>
#include <functional>
#include <memory>

namespace zorvane::ui {

class FormulaSearchJob final : public QObject {
    Q_OBJECT
public:
    struct Receiver {
        std::function<void(Pipeline, const ProgressLine&)> progress;
        std::function<void(Pipeline, const QString& title, const QString& text)> message;
        std::function<void(Pipeline, SearchOutcome)> finished;
    };

    FormulaSearchJob(const Clock& clock, Receiver receiver, QObject* parent = nullptr);
    ~FormulaSearchJob() override;

    // A search button: generation to the ranked list on `tables`.
    void search(Pipeline pipeline, TablesSnapshot tables, SearchSettings settings);
    // A verify button: the final verification of a copy of the current table.
    void verify(Pipeline pipeline, TablesSnapshot tables, FormulaTable table,
                SearchSettings settings);
    bool running(Pipeline pipeline) const;
    // Blocks until both pipelines' runs have ended (tests, shutdown).
    void wait();

private:
    SearchHooks hooks(Pipeline pipeline);
    SearchJob::Finished finishedHook(Pipeline pipeline);
    std::unique_ptr<SearchJob>& slot(Pipeline pipeline);

    const Clock& m_clock;
    Receiver m_receiver;
    std::unique_ptr<ThreadPool> m_pool;
    std::unique_ptr<SearchEngine> m_engine;
    std::array<std::unique_ptr<SearchJob>, 2> m_jobs; // last: they end before the engine goes
};

} // namespace zorvane::ui

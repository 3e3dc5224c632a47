/*
 * Keeps one SearchJob slot per pipeline over a shared thread pool and SearchEngine, both made in
 * the constructor. The pool is built on a background thread so its threads start at background
 * priority. search and verify first destroy the pipeline's current job, which stops it and waits
 * for it, then start the new one the same way. Their hooks post progress lines, messages and the
 * outcome to the window thread as queued calls on this object, where the Receiver's functions run;
 * outcomes marked cancelled are not passed on.
 */
#include "ui/workers/FormulaSearchJob.h"

#include "ui/QtText.h"
#include "ui/workers/BackgroundThreads.h"

#include <QMetaObject>

namespace zorvane::ui {

FormulaSearchJob::FormulaSearchJob(const Clock& clock, Receiver receiver, QObject* parent)
    : QObject(parent), m_clock(clock), m_receiver(std::move(receiver)),
      m_pool(makeInBackground([] { return std::make_unique<ThreadPool>(0); })),
      m_engine(std::make_unique<SearchEngine>(*m_pool, m_clock)) {}

FormulaSearchJob::~FormulaSearchJob() {
    for (auto& job : m_jobs)
        job.reset(); // asks the run to stop and waits for it
}

std::unique_ptr<SearchJob>& FormulaSearchJob::slot(Pipeline pipeline) {
    // Pipeline::First maps to slot 0 and every other pipeline to slot 1.
    return m_jobs[pipeline == Pipeline::First ? 0 : 1];
}

bool FormulaSearchJob::running(Pipeline pipeline) const {
    const auto& job = m_jobs[pipeline == Pipeline::First ? 0 : 1];
    return job && job->running();
}

void FormulaSearchJob::wait() {
    for (auto& job : m_jobs)
        if (job)
            job->wait();
}

SearchHooks FormulaSearchJob::hooks(Pipeline pipeline) {
    SearchHooks hooks;
    hooks.progress = [this, pipeline](const ProgressLine& line) {
        QMetaObject::invokeMethod(
            this, [this, pipeline, line] { m_receiver.progress(pipeline, line); },
            Qt::QueuedConnection);
    };
    hooks.message = [this, pipeline](std::string_view title, std::string_view text) {
        QMetaObject::invokeMethod(
            this,
            [this, pipeline, title = toQString(title), text = toQString(text)] {
                m_receiver.message(pipeline, title, text);
            },
            Qt::QueuedConnection);
    };
    // The schemes are rebuilt on the window thread from the applied outcome.
    return hooks;
}

SearchJob::Finished FormulaSearchJob::finishedHook(Pipeline pipeline) {
    return [this, pipeline](SearchOutcome outcome) {
        // The outcome is moved into a shared_ptr so the queued lambda carries only a pointer, and
        // the outcome itself can be moved into the receiver once that lambda runs.
        auto shared = std::make_shared<SearchOutcome>(std::move(outcome));
        QMetaObject::invokeMethod(
            this,
            [this, pipeline, shared] {
                if (!shared->cancelled)
                    m_receiver.finished(pipeline, std::move(*shared));
            },
            Qt::QueuedConnection);
    };
}

void FormulaSearchJob::search(Pipeline pipeline, TablesSnapshot tables, SearchSettings settings) {
    auto& job = slot(pipeline);
    // Resetting first ends the previous run of this pipeline before the new one starts, so a slot
    // never holds two runs.
    job.reset();
    job = makeInBackground([&] {
        return SearchJob::startSearch(*m_engine, pipeline, std::move(tables), std::move(settings),
                                      hooks(pipeline), finishedHook(pipeline));
    });
}

void FormulaSearchJob::verify(Pipeline pipeline, TablesSnapshot tables, FormulaTable table,
                              SearchSettings settings) {
    auto& job = slot(pipeline);
    job.reset();
    job = makeInBackground([&] {
        return SearchJob::startVerification(*m_engine, pipeline, std::move(tables),
                                            std::move(table), std::move(settings), hooks(pipeline),
                                            finishedHook(pipeline));
    });
}

} // namespace zorvane::ui

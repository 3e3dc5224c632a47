/*
 * Runs each job on a jthread of its own and numbers the runs with a generation counter. beginRun
 * raises the counter, and a job's queued outcome is applied only if its generation is still
 * current; cancel raises it too, so an outcome already queued is dropped. Finished threads are
 * reaped when the next run begins, and the destructor requests a stop on every thread and joins
 * them all.
 */
#include "ui/workers/WorkerRunner.h"

#include "platform/ThreadPriority.h"

#include <atomic>

namespace zorvane::ui {

struct WorkerRunner::Thread {
    // The thread sets this as its last step, so reapFinished erases only threads whose body has
    // returned and whose join ends at once.
    std::atomic<bool> done{false};
    std::jthread thread;
};

WorkerRunner::WorkerRunner(QObject* parent) : QObject(parent) {}

WorkerRunner::~WorkerRunner() {
    for (auto& worker : m_threads)
        worker->thread.request_stop();
    waitAll();
}

std::uint64_t WorkerRunner::beginRun() {
    for (auto& worker : m_threads)
        worker->thread.request_stop();
    reapFinished();
    ++m_generation;
    if (!m_running) {
        m_running = true;
        emit runningChanged(true);
    }
    return m_generation;
}

bool WorkerRunner::finishRun(std::uint64_t generation) {
    // For example, run 1 starts with generation 1 and a second start raises the counter to 2; run
    // 1's queued outcome still carries 1 and is refused here.
    if (generation != m_generation || !m_running)
        return false;
    m_running = false;
    emit runningChanged(false);
    return true;
}

void WorkerRunner::cancel() {
    for (auto& worker : m_threads)
        worker->thread.request_stop();
    ++m_generation; // an outcome already queued is dropped
    if (m_running) {
        m_running = false;
        emit runningChanged(false);
    }
}

void WorkerRunner::launch(std::function<void(std::stop_token)> body) {
    auto worker = std::make_unique<Thread>();
    Thread* raw = worker.get();
    worker->thread = std::jthread([raw, body = std::move(body)](std::stop_token stop) {
        lowerThreadPriority(); // the window thread comes first
        body(stop);
        raw->done = true;
    });
    m_threads.push_back(std::move(worker));
}

void WorkerRunner::reapFinished() {
    std::erase_if(m_threads, [](const std::unique_ptr<Thread>& worker) {
        return worker->done.load(); // the jthread joins on destruction, at once
    });
}

void WorkerRunner::waitAll() {
    for (auto& worker : m_threads)
        if (worker->thread.joinable())
            worker->thread.join();
    m_threads.clear();
}

} // namespace zorvane::ui

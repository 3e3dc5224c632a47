/*
 * Runs the job on its own thread. request sets a pending flag under the mutex and wakes the loop,
 * which clears the flag before running the job unlocked, so requests made during a run fold into
 * one more run.
 */
#include "platform/CoalescingWorker.h"

namespace zorvane {

// m_thread is declared last, so the job and the flags are initialised before loop starts reading
// them.
CoalescingWorker::CoalescingWorker(std::function<void()> job)
    : m_job(std::move(job)), m_thread([this] { loop(); }) {}

CoalescingWorker::~CoalescingWorker() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void CoalescingWorker::request() {
    {
        std::lock_guard lock(m_mutex);
        m_pending = true;
    }
    m_wake.notify_one();
}

void CoalescingWorker::waitIdle() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_pending && !m_running; });
}

void CoalescingWorker::loop() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_pending || m_stopping; });
        // Stopping wins over pending: a run still waiting at destruction is dropped.
        if (m_stopping)
            break;
        m_pending = false;
        m_running = true;
        lock.unlock();
        m_job();
        lock.lock();
        m_running = false;
        if (!m_pending)
            m_idle.notify_all();
    }
    m_running = false;
    m_pending = false;
    m_idle.notify_all();
}

} // namespace zorvane

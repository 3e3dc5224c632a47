#pragma once

// Runs one job on a thread of its own, on request. Requests that arrive while the job runs are
// folded into a single further run after it, so a burst of changes costs at most one extra
// run and the job never runs twice at the same time. Destruction waits for a running job.
// Any thread may call request().

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace zorvane {

class CoalescingWorker {
public:
    explicit CoalescingWorker(std::function<void()> job);
    ~CoalescingWorker();
    CoalescingWorker(const CoalescingWorker&) = delete;
    CoalescingWorker& operator=(const CoalescingWorker&) = delete;

    void request();
    // Blocks until no run is pending or running (tests and shutdown).
    void waitIdle();

private:
    void loop();

    std::function<void()> m_job;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    bool m_pending = false;
    bool m_running = false;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace zorvane

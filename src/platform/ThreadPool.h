#pragma once

// A fixed set of worker threads for data-parallel work: one hardware thread each, never more
// than 50 (the limit of simultaneous verification workers). `parallelFor` splits an index range
// into chunks that the workers, and the calling thread, take in turn; it returns once every
// index is done. Work items must be independent: each writes only its own results, so the
// outcome does not depend on the number of threads or on scheduling.
//
// Any thread may call parallelFor, also several at once; calls are served one after another.
// A body must not call parallelFor itself. A body that throws ends its call: chunks not yet
// started are skipped, the call waits for the chunks that run, then rethrows the first
// exception to its caller; the pool stays usable.

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace zorvane {

inline constexpr int kMaxWorkerThreads = 50;

class ThreadPool {
public:
    // `threads` <= 0 means one per hardware thread; at most kMaxWorkerThreads, at least 1.
    explicit ThreadPool(int threads = 0);
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Threads working on a parallelFor, the calling thread included.
    int size() const { return static_cast<int>(m_workers.size()) + 1; }

    // Calls body(begin, end) for consecutive chunks covering [0, count).
    void parallelFor(std::size_t count, std::size_t chunk,
                     const std::function<void(std::size_t begin, std::size_t end)>& body);

private:
    void workerLoop();
    void runChunks();

    std::vector<std::thread> m_workers;
    std::mutex m_callMutex; // one parallelFor at a time
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_finished;
    const std::function<void(std::size_t, std::size_t)>* m_body = nullptr;
    std::size_t m_count = 0;
    std::size_t m_chunk = 1;
    std::size_t m_next = 0;
    std::size_t m_doneItems = 0;
    std::size_t m_generation = 0;
    int m_busy = 0;
    std::exception_ptr m_failure; // the first exception of the current call
    bool m_stopping = false;
};

} // namespace zorvane

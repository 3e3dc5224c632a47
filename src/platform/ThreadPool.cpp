/*
 * Runs each parallelFor by publishing the body, range and chunk size under m_mutex and bumping
 * m_generation. Sleeping workers wake on the new generation, and they and the caller claim chunks
 * from m_next in runChunks. Progress is counted in m_doneItems and m_busy. The caller waits on
 * m_finished until every item is accounted for and no thread is still inside runChunks, then
 * clears the body and rethrows any stored failure. m_callMutex keeps the shared fields describing
 * one call at a time.
 */
#include "platform/ThreadPool.h"

#include <algorithm>

namespace zorvane {

ThreadPool::ThreadPool(int threads) {
    if (threads <= 0)
        threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // hardware_concurrency may report 0, hence the max with 1; with 64 hardware threads the clamp
    // gives 50, so 49 workers start.
    threads = std::clamp(threads, 1, kMaxWorkerThreads);
    // The calling thread works too, so the pool starts one thread fewer.
    for (int i = 1; i < threads; ++i)
        m_workers.emplace_back([this] { workerLoop(); });
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(m_mutex);
        // Set under the mutex so that a worker between its predicate check and its wait cannot
        // miss the stop.
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

void ThreadPool::runChunks() {
    std::unique_lock lock(m_mutex);
    ++m_busy;
    // Testing m_body lets a worker that woke late, after the caller cleared the body, leave
    // without taking work.
    while (m_body && m_next < m_count) {
        const std::size_t begin = m_next;
        const std::size_t end = std::min(m_count, begin + m_chunk);
        m_next = end;
        // Copied while locked; the body then runs unlocked so that chunks of different threads
        // overlap.
        const auto* body = m_body;
        lock.unlock();
        std::exception_ptr failure;
        try {
            (*body)(begin, end);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        m_doneItems += end - begin;
        if (failure) {
            // The first failure ends the call: no further chunk starts, and the caller rethrows.
            if (!m_failure)
                m_failure = failure;
            // Items never started count as done so the completion test still holds. For example,
            // with count 100, chunk 10, a failure in [0,10) and m_next at 30, done becomes 10 + 70
            // = 80, and the two running chunks bring it to 100.
            m_doneItems += m_count - m_next;
            m_next = m_count;
        }
    }
    --m_busy;
    // Waiting for m_busy to reach 0 keeps the caller from ending the call, and a next call from
    // resetting the fields, while a thread is still inside runChunks.
    if (m_doneItems == m_count && m_busy == 0)
        m_finished.notify_all();
}

void ThreadPool::workerLoop() {
    // The generation last served, so a worker joins each call at most once even if it wakes again
    // while the same body is still set.
    std::size_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || (m_body && m_generation != seen); });
            if (m_stopping)
                return;
            seen = m_generation;
        }
        runChunks();
    }
}

void ThreadPool::parallelFor(std::size_t count, std::size_t chunk,
                             const std::function<void(std::size_t, std::size_t)>& body) {
    if (count == 0)
        return;
    std::lock_guard call(m_callMutex);
    {
        std::lock_guard lock(m_mutex);
        m_body = &body;
        m_count = count;
        // A chunk of 0 becomes 1 so that m_next always advances.
        m_chunk = std::max<std::size_t>(1, chunk);
        m_next = 0;
        m_doneItems = 0;
        m_failure = nullptr;
        ++m_generation;
    }
    m_wake.notify_all();
    // The caller works too; in a pool of size 1 it runs every chunk itself.
    runChunks();
    std::exception_ptr failure;
    {
        std::unique_lock lock(m_mutex);
        m_finished.wait(lock, [&] { return m_doneItems == m_count && m_busy == 0; });
        // Cleared before m_callMutex is released, so workers that wake late find no body and go
        // back to waiting.
        m_body = nullptr;
        failure = std::exchange(m_failure, nullptr);
    }
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace zorvane

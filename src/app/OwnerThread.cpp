/*
 * Implements the owner queue: posters append tasks under a mutex and wake one waiter, and the
 * owner drains them in batches. RunOnPostingThread skips queuing and runs each task in the caller.
 */
#include "app/OwnerThread.h"

namespace zorvane {

PostToOwner RunOnPostingThread() {
    return [](OwnerTask task) { task(); };
}

void OwnerQueue::post(OwnerTask task) {
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    // Notifying after the lock is released lets the woken owner take the mutex at once.
    m_posted.notify_one();
}

PostToOwner OwnerQueue::poster() {
    return [this](OwnerTask task) { post(std::move(task)); };
}

int OwnerQueue::runPending() {
    std::deque<OwnerTask> tasks;
    {
        std::lock_guard lock(m_mutex);
        // Swapping out the whole deque lets the tasks run without the mutex held, so they and
        // other threads can post meanwhile.
        tasks.swap(m_tasks);
    }
    // A task may post further tasks; they wait for the next call.
    for (OwnerTask& task : tasks)
        task();
    return static_cast<int>(tasks.size());
}

bool OwnerQueue::runNext(std::chrono::milliseconds wait) {
    {
        std::unique_lock lock(m_mutex);
        if (!m_posted.wait_for(lock, wait, [this] { return !m_tasks.empty(); }))
            return false;
    }
    runPending();
    return true;
}

bool OwnerQueue::runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    runPending();
    while (!done()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left <= std::chrono::milliseconds(0))
            break;
        // Each wait is capped at 50 ms, so done is rechecked at least that often. For example,
        // with 120 ms left the waits are 50, 50, then 20.
        runNext(std::min(left, std::chrono::milliseconds(50)));
    }
    return done();
}

} // namespace zorvane

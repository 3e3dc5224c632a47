#pragma once

// How work done off the owner thread reaches AppState. AppState belongs to one thread, its
// owner: the window thread in the desktop program, the main thread in zorvane-cli. Workers get
// immutable inputs and return outcome values; the owner applies them. A worker hands a task
// to the owner through a PostToOwner function, which any thread may call and which runs the
// task later on the owner thread, in the order posted.
//
// The window implements PostToOwner with QMetaObject::invokeMethod(context, task,
// Qt::QueuedConnection); the command line and the tests use OwnerQueue, which the owner
// drains itself.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace zorvane {

using OwnerTask = std::function<void()>;
using PostToOwner = std::function<void(OwnerTask task)>;

// Runs each task at once on the posting thread: for code that is already on the owner thread
// and has no worker (tests, one-shot commands).
PostToOwner RunOnPostingThread();

class OwnerQueue {
public:
    OwnerQueue() = default;
    OwnerQueue(const OwnerQueue&) = delete;
    OwnerQueue& operator=(const OwnerQueue&) = delete;

    // Any thread. The queue must outlive every poster it handed out.
    void post(OwnerTask task);
    PostToOwner poster();

    // Owner thread: runs the tasks queued so far; returns how many ran.
    int runPending();
    // Owner thread: waits up to `wait` for a task, then runs what is queued; false when none
    // came.
    bool runNext(std::chrono::milliseconds wait);
    // Owner thread: runs tasks as they come until `done` holds or `limit` passes; returns
    // `done()`.
    bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit);

private:
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<OwnerTask> m_tasks;
};

} // namespace zorvane

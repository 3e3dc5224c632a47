/*
 * Runs a worker routine either on a fresh thread, which the caller waits for up to the time-out,
 * or on the caller's own thread with the deadline carried in the CancelToken. On the new-thread
 * path the block is copied into a shared ThreadCall, so the worker and a caller that gave up never
 * use one stream; after a normal finish the worker's block is moved back. Both paths end in
 * readMarker, which seeks to the start and compares the first text with the result marker.
 */
#include "platform/WorkerCall.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace zorvane {
namespace {

// What a worker thread shares with its caller. The worker owns `block` until it signals done;
// a caller that gave up never touches it again.
struct ThreadCall {
    MemoryFile block;
    std::stop_source stop;
    std::mutex mutex;
    std::condition_variable doneChanged;
    // done and result are written by the worker under mutex; the caller's wait_for predicate reads
    // done under the same mutex.
    bool done = false;
    int result = 0;
};

WorkerCallOutcome readMarker(MemoryFile& block, std::string_view marker,
                             WorkerCallOutcome outcome) {
    block.seekStart();
    const std::optional<std::string> first = block.readText();
    // When there is no first text, the position goes back to the start, as WorkerCall promises.
    if (!first)
        block.seekStart();
    // A timed-out call fails even if the block happens to start with the marker.
    outcome.success = !outcome.timedOut && first && *first == marker;
    return outcome;
}

WorkerCallOutcome runOnNewThread(const WorkerRoutine& routine, MemoryFile& block,
                                 const WorkerCallOptions& options) {
    // Shared ownership keeps ThreadCall alive for a detached worker after this function has
    // returned.
    auto call = std::make_shared<ThreadCall>();
    call->block = block;
    // routine is captured by copy so that a detached worker does not refer to the caller's
    // function object.
    std::thread worker([call, routine] {
        const CancelToken cancel(call->stop.get_token());
        const int result = routine(call->block, cancel);
        std::lock_guard lock(call->mutex);
        call->result = result;
        call->done = true;
        call->doneChanged.notify_all();
    });

    WorkerCallOutcome outcome;
    {
        std::unique_lock lock(call->mutex);
        outcome.timedOut =
            !call->doneChanged.wait_for(lock, options.timeout, [&] { return call->done; });
    }
    if (outcome.timedOut) {
        call->stop.request_stop();
        worker.detach(); // it ends on its own once it sees the stop; it owns what it uses
        // The caller's block still holds its request; it is emptied so that the caller's reads
        // give nothing, as after a worker that took its parameters.
        block.truncate();
        return readMarker(block, options.resultMarker, outcome);
    }
    // Joining first means the worker has ended before its block is moved back.
    worker.join();
    outcome.routineResult = call->result;
    block = std::move(call->block);
    return readMarker(block, options.resultMarker, outcome);
}

WorkerCallOutcome runOnCallingThread(const WorkerRoutine& routine, MemoryFile& block,
                                     const WorkerCallOptions& options) {
    const auto deadline = std::chrono::steady_clock::now() + options.timeout;
    // With an empty stop_token, only the deadline can cancel a routine on the calling thread.
    const CancelToken cancel(std::stop_token{}, deadline);
    WorkerCallOutcome outcome;
    outcome.routineResult = routine(block, cancel);
    // A routine that returns after the deadline counts as timed out, and its result and block are
    // discarded, the same as on the new-thread path.
    if (std::chrono::steady_clock::now() >= deadline) {
        outcome.timedOut = true;
        outcome.routineResult = 0;
        block.truncate();
    }
    return readMarker(block, options.resultMarker, outcome);
}

} // namespace

WorkerCallOutcome WorkerCall(const WorkerRoutine& routine, MemoryFile& block,
                             const WorkerCallOptions& options) {
    if (options.launch == WorkerCallOptions::Launch::CallingThread)
        return runOnCallingThread(routine, block, options);
    return runOnNewThread(routine, block, options);
}

bool TakeRequest(MemoryFile& block, std::string_view marker) {
    block.seekStart();
    const std::optional<std::string> first = block.readText();
    if (first && *first == marker)
        return true;
    block.seekStart();
    return false;
}

} // namespace zorvane

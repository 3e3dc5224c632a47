#pragma once

// One call of a routine on a worker, with its parameters and results travelling through a
// memory file whose blocks start with a marker text.
//
// The caller writes the request block (marker first) into a MemoryFile and calls WorkerCall.
// The worker routine checks the request marker (TakeRequest), reads the remaining values,
// empties the stream, does its work and writes the result block (result marker first); it
// returns 1 when it produced a result block, 0 when the request marker did not match.
// WorkerCall waits for the worker at most the time-out, then seeks to the start and reads the
// first text: the call succeeds when it equals the result marker and the wait did not time
// out. The caller then reads the remaining result values from the block, also after a failure.
//
// A time-out cancels the worker cooperatively (its CancelToken reports a stop) and the block
// is left as the worker left it once it had taken its parameters: empty, so the caller's reads
// give nothing. A worker that ignores the stop keeps running on its own copy of the stream, so
// a routine must own (capture by value or shared pointer) everything it touches.
//
// Callers are worker threads, never the window thread; nothing here processes window events.

#include "platform/CancelToken.h"
#include "platform/MemoryFile.h"

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace zorvane {

using WorkerRoutine = std::function<int(MemoryFile& block, const CancelToken& cancel)>;

struct WorkerCallOptions {
    enum class Launch {
        NewThread,     // the routine runs on a thread of its own; the caller waits for it
        CallingThread, // the routine runs on the caller's thread with the deadline in its token
    };
    std::chrono::milliseconds timeout{20000};
    std::string resultMarker;
    Launch launch = Launch::NewThread;
};

struct WorkerCallOutcome {
    bool success = false; // result marker read and no time-out
    bool timedOut = false;
    int routineResult = 0; // what the routine returned (0 after a time-out)
};

// Runs `routine` over `block` (the request written, any position). On return the block is
// positioned just after the first text of the result block (or at the start when there is
// none), ready for the caller to read the remaining result values.
WorkerCallOutcome WorkerCall(const WorkerRoutine& routine, MemoryFile& block,
                             const WorkerCallOptions& options);

// Worker side, step 1: seeks to the start and reads the first text. When it equals `marker`
// the block is left just after it; otherwise the position is restored and false returned.
bool TakeRequest(MemoryFile& block, std::string_view marker);

} // namespace zorvane

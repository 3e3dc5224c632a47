#pragma once

// Background priority for worker threads, so that the thread a user is waiting on (the window
// thread) gets the processor first while searches and bet expansions keep every core busy.
// Linux keeps the priority per thread and a new thread starts with the priority of the thread
// that created it.

namespace zorvane {

// Lowers the calling thread to background priority (nice 10). Best effort: a system that
// refuses leaves the priority as it was.
void lowerThreadPriority();

} // namespace zorvane

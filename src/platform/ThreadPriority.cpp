#include "platform/ThreadPriority.h"

#include <sys/resource.h>
#include <unistd.h>

namespace zorvane {

void lowerThreadPriority() {
    // With PRIO_PROCESS and a thread id, Linux sets the nice value of that one thread.
    (void)setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), 10);
}

} // namespace zorvane

#pragma once

// Worker threads of the window run at background priority (platform/ThreadPriority.h), so the
// window thread wins the processor while a search or a bet expansion keeps every core busy.
// A thread started by a background thread is a background thread too: an object whose
// constructor starts threads (a thread pool, a worker) is made here on a short-lived background
// thread. `make` must not touch widgets.

#include "platform/ThreadPriority.h"

#include <thread>
#include <utility>

namespace zorvane::ui {

template <class Make> auto makeInBackground(Make&& make) {
    decltype(make()) made{};
    std::thread([&] {
        lowerThreadPriority();
        made = std::forward<Make>(make)();
    }).join();
    return made;
}

} // namespace zorvane::ui

/*
 * Checks that CoalescingWorker runs its callback one at a time and folds any requests made during
 * a run into one further run.
 */
#include "platform/CoalescingWorker.h"

#include <atomic>
#include <gtest/gtest.h>
#include <latch>

using namespace zorvane;

TEST(CoalescingWorker, RequestsDuringARunFoldIntoOneMoreRun) {
    std::atomic<int> runs{0};
    std::atomic<int> concurrent{0};
    std::atomic<int> maxConcurrent{0};
    std::latch started(1);
    std::mutex gate;
    // Locked up front so the first run blocks inside the callback until all fifty requests have
    // been made.
    gate.lock();
    CoalescingWorker worker([&] {
        const int now = ++concurrent;
        maxConcurrent = std::max(maxConcurrent.load(), now);
        if (++runs == 1) {
            started.count_down();
            std::lock_guard wait(gate); // hold the first run until the burst is in
        }
        --concurrent;
    });
    worker.request();
    started.wait();
    for (int i = 0; i < 50; ++i)
        worker.request();
    gate.unlock();
    worker.waitIdle();
    // One run for the first request, plus one more for all fifty requests made while it was held.
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(maxConcurrent, 1);
    worker.request();
    worker.waitIdle();
    EXPECT_EQ(runs, 3);
}

/*
 * Tests MemoryFile, a stream of typed values; WorkerCall, which runs a routine over such a stream
 * with a time limit and an expected answer text; and ThreadPool::parallelFor. Routines take their
 * request with TakeRequest, answer with a marker text followed by results, and poll a CancelToken.
 * A time-out cancels the routine and leaves the stream empty. parallelFor splits an index range
 * into chunks run on at most kMaxWorkerThreads threads.
 */
#include "platform/WorkerCall.h"

#include "platform/ThreadPool.h"

#include <atomic>
#include <gtest/gtest.h>
#include <stdexcept>
#include <thread>

namespace zorvane {
namespace {

using namespace std::chrono_literals;

// Doubles the integer of a request "req", answering "ok".
int doubler(MemoryFile& block, const CancelToken&) {
    // Without a req marker the routine gives 0 and writes no answer.
    if (!TakeRequest(block, "req"))
        return 0;
    const int value = block.readInt().value_or(0);
    // The request is cleared first, so the stream holds only the marker and the doubled value.
    block.truncate();
    block.writeText("ok");
    block.writeInt(value * 2);
    return 1;
}

TEST(MemoryFile, TypedValuesReadBackInOrder) {
    MemoryFile file;
    file.writeText("甲乙");
    file.writeInt(-7);
    file.writeDouble(66.67);
    file.writeBytes(std::string("\0\1", 2));
    file.writeBool(true);
    file.seekStart();
    EXPECT_FALSE(file.readInt()); // a text comes first: wrong type, nothing read
    EXPECT_EQ(file.readText(), "甲乙");
    EXPECT_EQ(file.readInt(), -7);
    EXPECT_EQ(file.readDouble(), 66.67);
    EXPECT_EQ(file.readBytes(), std::string("\0\1", 2));
    EXPECT_EQ(file.readBool(), true);
    EXPECT_FALSE(file.readText()); // past the end
    file.truncate();
    EXPECT_EQ(file.size(), 0u);
}

TEST(WorkerCall, RoundTripOnAThreadAndOnTheCallingThread) {
    for (auto launch :
         {WorkerCallOptions::Launch::NewThread, WorkerCallOptions::Launch::CallingThread}) {
        MemoryFile block;
        block.writeText("req");
        block.writeInt(21);
        // The options are the time limit, the answer text that means success, and where to run. On
        // success the stream is left just past the marker, so readInt gives 42.
        const WorkerCallOutcome outcome = WorkerCall(doubler, block, {1000ms, "ok", launch});
        EXPECT_TRUE(outcome.success);
        EXPECT_EQ(outcome.routineResult, 1);
        EXPECT_EQ(block.readInt(), 42);
    }
}

TEST(WorkerCall, WrongRequestMarkerFails) {
    MemoryFile block;
    block.writeText("other");
    block.writeInt(21);
    const WorkerCallOutcome outcome = WorkerCall(doubler, block, {1000ms, "ok"});
    // The routine gave 0 and wrote no ok, so the call is not a success.
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.routineResult, 0);
    EXPECT_EQ(block.readInt(), 21); // the worker left the stream untouched
}

TEST(WorkerCall, TimeOutCancelsTheWorkerAndReportsFailure) {
    // Shared so the flag stays alive while the routine, which may still be running after
    // WorkerCall returns, sets it.
    auto stopped = std::make_shared<std::atomic<bool>>(false);
    const WorkerRoutine slow = [stopped](MemoryFile& block, const CancelToken& cancel) {
        if (!TakeRequest(block, "req"))
            return 0;
        block.truncate();
        while (!cancel.stopRequested())
            std::this_thread::sleep_for(1ms);
        stopped->store(true);
        block.writeText("ok");
        return 1;
    };
    for (auto launch :
         {WorkerCallOptions::Launch::NewThread, WorkerCallOptions::Launch::CallingThread}) {
        stopped->store(false);
        MemoryFile block;
        block.writeText("req");
        const WorkerCallOutcome outcome = WorkerCall(slow, block, {30ms, "ok", launch});
        EXPECT_TRUE(outcome.timedOut);
        EXPECT_FALSE(outcome.success);
        EXPECT_EQ(block.size(), 0u); // results read from the emptied stream give nothing
        EXPECT_FALSE(block.readInt());
        // The routine must notice the cancel and stop within about a second, for both launch
        // modes.
        for (int i = 0; i < 1000 && !stopped->load(); ++i)
            std::this_thread::sleep_for(1ms);
        EXPECT_TRUE(stopped->load());
    }
}

TEST(ThreadPool, CoversEveryIndexOnceWithAtMostFiftyThreads) {
    // A request for 100 threads is capped at kMaxWorkerThreads.
    ThreadPool pool(100);
    EXPECT_EQ(pool.size(), kMaxWorkerThreads);
    std::atomic<int> running{0};
    std::atomic<int> most{0};
    std::vector<std::atomic<int>> seen(120);
    pool.parallelFor(120, 1, [&](std::size_t begin, std::size_t end) {
        const int now = ++running;
        int previous = most.load();
        // Raises most to now unless it is already higher; a failed compare_exchange_weak reloads
        // previous and the loop tries again.
        while (now > previous && !most.compare_exchange_weak(previous, now)) {
        }
        std::this_thread::sleep_for(1ms);
        for (std::size_t i = begin; i < end; ++i)
            ++seen[i];
        --running;
    });
    EXPECT_LE(most.load(), kMaxWorkerThreads);
    for (const auto& count : seen)
        ASSERT_EQ(count.load(), 1);
    // An empty range never calls the body.
    pool.parallelFor(0, 8, [](std::size_t, std::size_t) { FAIL(); });
    EXPECT_EQ(ThreadPool(1).size(), 1);
}

// A throwing body reaches the caller; chunks not started are skipped and the pool serves the
// next call in full.
TEST(ThreadPool, AThrowingBodyReachesTheCallerAndThePoolGoesOn) {
    ThreadPool pool(4);
    std::atomic<int> ran{0};
    EXPECT_THROW(pool.parallelFor(1000, 1,
                                  [&](std::size_t begin, std::size_t) {
                                      ++ran;
                                      if (begin == 3)
                                          throw std::runtime_error("chunk 3");
                                      std::this_thread::sleep_for(100us);
                                  }),
                 std::runtime_error);
    // Fewer than 1000 bodies ran, and the next call below must still cover every index exactly
    // once.
    EXPECT_LT(ran.load(), 1000);
    std::vector<std::atomic<int>> seen(500);
    pool.parallelFor(500, 7, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i)
            ++seen[i];
    });
    for (const auto& count : seen)
        ASSERT_EQ(count.load(), 1);
}

// Several threads call parallelFor on one pool at once: each call covers its own range once.
TEST(ThreadPool, ConcurrentCallersEachGetTheirWholeRange) {
    // Three threads shared by four callers making ten calls each; a count of ten everywhere shows
    // no call lost or repeated a chunk.
    ThreadPool pool(3);
    constexpr int kCallers = 4;
    constexpr std::size_t kItems = 300;
    std::vector<std::vector<int>> seen(kCallers, std::vector<int>(kItems, 0));
    std::vector<std::thread> callers;
    for (int c = 0; c < kCallers; ++c)
        callers.emplace_back([&, c] {
            for (int round = 0; round < 10; ++round)
                pool.parallelFor(kItems, 5, [&](std::size_t begin, std::size_t end) {
                    for (std::size_t i = begin; i < end; ++i)
                        ++seen[static_cast<std::size_t>(c)][i]; // each index by one thread
                });
        });
    for (std::thread& caller : callers)
        caller.join();
    for (const std::vector<int>& counts : seen)
        for (int count : counts)
            ASSERT_EQ(count, 10);
}

} // namespace
} // namespace zorvane

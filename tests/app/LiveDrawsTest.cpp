/*
 * Drives LiveDraws through one draw with a scripted vendor and a manual clock. The first fetch
 * loads draws 001 to 040 and posts the table build to an OwnerQueue. A countdown tick at 12:50
 * removes the bet file for period 041, and a later tick starts a pass on its own thread whose
 * arrival hook must run on the owner thread. ScriptedVendor replaces the network call with a reply
 * guarded by a mutex, because passes read that reply from other threads.
 */
#include "app/LiveDraws.h"

#include "TempDir.h"
#include "draws/SyntheticDraws.h"
#include "platform/CurlTransport.h"

#include <fstream>
#include <future>
#include <gtest/gtest.h>

using namespace zorvane;

namespace {

// A vendor client whose data service answers from a script (no network).
class ScriptedVendor : public VendorClient {
public:
    ScriptedVendor() : VendorClient(optionsWithServer()) {}
    Result<std::string> call(const std::string&, const std::string&, const std::string&,
                             const std::string&, int, std::stop_token) override {
        std::lock_guard lock(m_mutex);
        // With no reply set, every call fails with an error.
        if (!reply)
            return Error{"no answer"};
        return *reply;
    }
    void setReply(std::string text) {
        std::lock_guard lock(m_mutex);
        reply = std::move(text);
    }

private:
    static VendorOptions optionsWithServer() {
        VendorOptions options;
        options.vendorUrl = "http://vendor.test";
        return options;
    }
    std::mutex m_mutex;
    std::optional<std::string> reply;
};

std::string replyOf(const std::vector<LoadedDraw>& draws) {
    std::string reply;
    for (const LoadedDraw& d : draws)
        reply += (reply.empty() ? "" : "%") + d.period + "|" + d.numbers + "|" + d.drawTime;
    return reply;
}

} // namespace

class LiveDrawsTest : public zorvane::testing::TempDirTest {};

TEST_F(LiveDrawsTest, OneDrawFromLoadToArrival) {
    ManualClock clock(TimeUtil::ToUnixSeconds({2020, 12, 11, 12, 45, 0}));
    AppState state(clock);
    state.appConfig.dataDir = dir;
    const std::int64_t start = TimeUtil::ToUnixSeconds({2020, 12, 11, 0, 0, 0});
    const std::vector<LoadedDraw> draws =
        SyntheticDrawsBetween(3, start, start + 86400); // 001..120
    ScriptedVendor vendor;
    vendor.setReply(replyOf({draws.begin(), draws.begin() + 40})); // 001..040, newest at 12:40
    CurlTransport transport;
    HttpClient http(transport); // no results site configured: never used

    std::promise<HistoryRow> arrived;
    std::vector<std::string> labels;
    LiveDrawsHooks hooks;
    std::thread::id arrivedOn;
    hooks.drawArrived = [&](const HistoryRow& row) {
        arrivedOn = std::this_thread::get_id();
        arrived.set_value(row);
    };
    hooks.setCountdownLabel = [&](const std::string& label) { labels.push_back(label); };
    OwnerQueue owner;
    LiveDraws live(state, vendor, http, hooks, owner.poster());

    ASSERT_EQ(live.FetchDraws(), FetchPassResult::Loaded);
    EXPECT_EQ(state.verifyPeriods, 0); // the build outcome waits for the owner
    // runPending returns how many posted tasks ran. Here that is only the build outcome, which
    // then sets verifyPeriods to 30 and defaultStartRow to 10.
    EXPECT_EQ(owner.runPending(), 1);
    EXPECT_EQ(state.verifyPeriods, 30);
    EXPECT_EQ(state.defaultStartRow, 10);

    const auto betFile = dir / "Zorvane_20201211-041.txt";
    std::ofstream(betFile) << "12345\n";
    // At 12:50 the tick reports period 041 as being drawn and deletes the bet file named for that
    // period.
    clock.adjustTo(TimeUtil::ToUnixSeconds({2020, 12, 11, 12, 50, 0}));
    live.CountdownTick();
    EXPECT_EQ(live.countdownLabel(), "1211-041期：正在开奖……");
    EXPECT_FALSE(std::filesystem::exists(betFile));

    vendor.setReply(replyOf({draws[40]}));
    clock.adjustTo(TimeUtil::ToUnixSeconds({2020, 12, 11, 12, 50, 9}));
    live.CountdownTick(); // starts a pass on its own thread
    auto future = arrived.get_future();
    const std::thread::id ownerThread = std::this_thread::get_id();
    // runUntil keeps running the owner's posted tasks until the future is ready or 10 seconds
    // pass. That loop is what delivers the arrival hook posted from the pass's thread.
    ASSERT_TRUE(owner.runUntil(
        [&] { return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready; },
        std::chrono::seconds(10)));
    EXPECT_EQ(future.get().period, "1211-041");
    EXPECT_EQ(arrivedOn, ownerThread); // posted from the pass's thread to the owner

    clock.adjustTo(TimeUtil::ToUnixSeconds({2020, 12, 11, 12, 51, 0}));
    live.CountdownTick();
    // After the arrival, the label at 12:51 counts down to 13:00, nine minutes away.
    EXPECT_EQ(live.countdownLabel(), "开奖剩余时间：00:09:00");
}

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
    std::optional<std::string> call(const std::string&, const std::string&, const std::string&,
                                    const std::string&, int, std::stop_token) override {
        std::lock_guard lock(m_mutex);
        return reply;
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
    hooks.drawArrived = [&](const HistoryRow& row) { arrived.set_value(row); };
    hooks.setCountdownLabel = [&](const std::string& label) { labels.push_back(label); };
    LiveDraws live(state, vendor, http, hooks);

    ASSERT_EQ(live.FetchDraws(), FetchPassResult::Loaded);
    EXPECT_EQ(state.verifyPeriods, 30);
    EXPECT_EQ(state.defaultStartRow, 10);

    const auto betFile = dir / "Zorvane_20201211-041.txt";
    std::ofstream(betFile) << "12345\n";
    clock.adjustTo(TimeUtil::ToUnixSeconds({2020, 12, 11, 12, 50, 0}));
    live.CountdownTick();
    EXPECT_EQ(live.countdownLabel(), "1211-041期：正在开奖……");
    EXPECT_FALSE(std::filesystem::exists(betFile));

    vendor.setReply(replyOf({draws[40]}));
    clock.adjustTo(TimeUtil::ToUnixSeconds({2020, 12, 11, 12, 50, 9}));
    live.CountdownTick(); // starts a pass on its own thread
    auto future = arrived.get_future();
    ASSERT_EQ(future.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(future.get().period, "1211-041");

    clock.adjustTo(TimeUtil::ToUnixSeconds({2020, 12, 11, 12, 51, 0}));
    live.CountdownTick();
    EXPECT_EQ(live.countdownLabel(), "开奖剩余时间：00:09:00");
}

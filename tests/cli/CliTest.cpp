/*
 * Runs the tables and schedule subcommands. The tests check the JSON tables built from the sample
 * history, errors that point at the bad input line, and the draw countdown. writeTemp prefixes its
 * file names with the pid so that concurrent test processes do not clash.
 */
#include "cli/CliRunner.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using zorvane::testing::runCli;

namespace {

std::filesystem::path writeTemp(const std::string& name, const std::string& text) {
    const auto path =
        std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
    std::ofstream(path) << text;
    return path;
}

} // namespace

TEST(Cli, TablesOfTheSampleHistory) {
    // The sample history holds 360 draws. Each drawHistory row is the period, the five digits, and
    // a seventh field. That field is empty in the first row and holds ten digits by row 9.
    const auto run = runCli({"tables", "--history", SAMPLE_HISTORY, "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    const auto& draws = json["drawHistory"];
    ASSERT_EQ(draws.size(), 360u);
    EXPECT_EQ(draws[0], nlohmann::json({"1208001", "8", "8", "6", "2", "7", ""}));
    EXPECT_EQ(draws[9],
              nlohmann::json({"1208010", "6", "8", "6", "5", "2", "6,9,2,5,8,0,1,3,4,7"}));
    // positionDigitTable writes the period with a dash and ends each digit with a comma.
    // nextPeriod follows the last row.
    EXPECT_EQ(json["positionDigitTable"][0],
              nlohmann::json({"1208-001", "8,", "8,", "6,", "2,", "7,"}));
    EXPECT_EQ(json["positionDigitTable"][359][0], "1210-120");
    EXPECT_EQ(json["nextPeriod"], "1211-001");
}

// A malformed line is reported as path:line: message, with nothing written to stdout.
TEST(Cli, TablesRejectsABadFileWithItsLine) {
    const auto path = writeTemp("bad.txt", "20201211001\t1,2,3,4,5\n20201211002\t1,2,3\n");
    const auto run = runCli({"tables", "--history", path.string()});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find(path.string() + ":2: bad digits"), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty());
    std::filesystem::remove(path);
}

TEST(Cli, TablesReportsADigitOutOfRangeWithTheProgramsMessage) {
    std::string text;
    for (int s = 1; s <= 30; ++s)
        text += "20201211" + std::string(s < 10 ? "00" : "0") + std::to_string(s) +
                (s == 12 ? "\t1,2,10,4,5\n" : "\t1,2,3,4,5\n");
    const auto path = writeTemp("digit.txt", text);
    const auto run = runCli({"tables", "--history", path.string()});
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find("初始化数据时发生错误：必须退出软件后重新启动。错误代码：48517"),
              std::string::npos)
        << run.err;
    std::filesystem::remove(path);
}

TEST(Cli, Schedule) {
    auto json = [](const std::vector<std::string>& args) {
        const auto run = runCli(args);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        return nlohmann::json::parse(run.out);
    };
    auto night = json(
        {"schedule", "--at", "2020-12-11 01:55:00", "--last", "2020-12-11 01:55:00", "--json"});
    // At 01:55 the next draw is at 10:00, 8 hours 5 minutes away.
    EXPECT_EQ(night["label"], "开奖剩余时间：08:05:00");
    EXPECT_EQ(night["nextDrawTime"], "2020-12-11 10:00:00");

    auto late = json(
        {"schedule", "--at", "2020-12-11 10:07:00", "--last", "2020-12-11 10:00:00", "--json"});
    // The last draw was at 10:00, so the next is at 10:10. At 10:07, 180 seconds remain.
    EXPECT_EQ(late["remaining"], 180);
    EXPECT_EQ(late["nextDrawTime"], "2020-12-11 10:10:00");

    auto due = json({"schedule", "--at", "2020-12-11 22:05:00", "--last", "2020-12-11 22:00:00",
                     "--period", "1211-096", "--json"});
    // Once the countdown reaches 0, the label names the period after --period as being drawn.
    EXPECT_EQ(due["remaining"], 0);
    EXPECT_EQ(due["label"], "1211-097期：正在开奖……");
    EXPECT_EQ(due["pendingPeriod"], "1211-097");

    // An unparsable --at fails, and the error names the option.
    const auto bad = runCli({"schedule", "--at", "yesterday", "--last", "2020-12-11 10:00:00"});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.err.find("--at"), std::string::npos);
}

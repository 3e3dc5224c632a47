/*
 * Runs the bets, profit-table and multipliers subcommands and checks both their JSON and their
 * plain output. jsonOf parses stdout only when the exit code is 0. Otherwise it returns a null
 * json, so the comparison fails cleanly instead of throwing on unparsable output.
 */
#include "cli/CliRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using zorvane::testing::runCli;

namespace {

nlohmann::json jsonOf(const std::vector<std::string>& args) {
    const auto run = runCli(args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return run.exitCode == 0 ? nlohmann::json::parse(run.out) : nlohmann::json();
}

} // namespace

TEST(BettingCli, Bets) {
    // Without --separator, the JSON text puts one bet per CRLF-ended line.
    EXPECT_EQ(
        jsonOf({"bets", "--prediction", "1,3,5|0,2|7", "--json"}),
        nlohmann::json({{"text", "107\r\n127\r\n307\r\n327\r\n507\r\n527\r\n"}, {"count", 6}}));
    // Only the first five groups count, so the bets are 11111 and 11112. 五叠 kills the first and 四叠
    // kills the second, which leaves zero bets.
    EXPECT_EQ(jsonOf({"bets", "--prediction", "1|1|1|1|1,2|3", "--kill", "四叠,五叠", "--separator",
                      "竖线", "--json"}),
              nlohmann::json({{"text", ""}, {"count", 0}}));
    EXPECT_EQ(jsonOf({"bets", "--prediction", "1,2|3,4", "--separator", "逗号", "--inner-separator",
                      "空格", "--json"})["text"],
              "1 3,1 4,2 3,2 4,");

    // Plain output prints all bets on one line with the chosen separator, then the count label on
    // its own line.
    const auto plain = runCli({"bets", "--prediction", "1,2|3", "--separator", "空格"});
    EXPECT_EQ(plain.out, "13 23 \n单式投注:共2注\n");

    EXPECT_EQ(runCli({"bets", "--prediction", "2,3|7,", "--separator", "空格"}).out,
              "27 37 \n单式投注:共2注\n");

    // An unknown kill name fails the command, and stderr echoes the name.
    const auto unknown = runCli({"bets", "--prediction", "1|2", "--kill", "全单"});
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_NE(unknown.err.find("全单"), std::string::npos);
}

TEST(BettingCli, ProfitTable) {
    // Five numbers on one position at price 2 cost 10 per multiple. At multiplier 2 the cost is 20
    // and the win is 39, minus the 30 spent so far, giving 9. The loss column adds up to 10, 30,
    // 70.
    EXPECT_EQ(
        jsonOf({"profit-table", "--positions", "1", "--numbers", "5", "--price", "2", "--prize",
                "19.5", "--multipliers", "1|2|4", "--chase", "3", "--json"})["message"],
        "第1次购买花费：10元，盈利：9.5元，第1次不中亏损：10元。\r\n"
        "第2次购买花费：20元，盈利：9元，第2次不中亏损：30元。\r\n"
        "第3次购买花费：40元，盈利：8元，第3次不中亏损：70元。\r\n\r\n");
    // A two-term plan cannot cover a chase of 3. The message therefore starts with the refusal and
    // both counts.
    const std::string tooShort =
        jsonOf({"profit-table", "--positions", "3", "--numbers", "5", "--price", "2", "--prize",
                "900", "--multipliers", "1|2", "--chase", "3", "--json"})["message"];
    EXPECT_EQ(tooShort.rfind("倍投次数不能小于追码期数。投注追码期数为：3，倍投次数为：2\r\n", 0),
              0u);
}

// Only whole numbers are printed: 3 × 1.5 = 4.5 appears as 4, and the fourth term as 6.
TEST(BettingCli, Multipliers) {
    EXPECT_EQ(jsonOf({"multipliers", "--start", "2", "--ratio", "1.5", "--count", "4", "--json"}),
              nlohmann::json({{"text", "2|3|4|6"}}));
    EXPECT_EQ(runCli({"multipliers", "--start", "1", "--ratio", "2", "--count", "4"}).out,
              "1|2|4|8\n");
}

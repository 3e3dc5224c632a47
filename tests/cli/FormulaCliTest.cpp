#include "cli/CliRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using zorvane::testing::runCli;

namespace {

std::vector<nlohmann::json> jsonLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(FormulaCli, PredictPrintsOnePositionTextPerPlayPosition) {
    const auto run = runCli({"predict", "--history", SAMPLE_HISTORY, "--play", "前三", "--numbers",
                             "3", "--formula", "SQW/3+QCZ/4+RH", "--row", "300", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string prediction = nlohmann::json::parse(run.out)["prediction"];
    EXPECT_EQ(prediction, "7,9,3,|7,4,2,|7,5,3,");

    const auto bad = runCli({"predict", "--history", SAMPLE_HISTORY, "--play", "七星", "--numbers",
                             "3", "--formula", "RH"});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.err.find("unknown play type"), std::string::npos);
    const auto row = runCli({"predict", "--history", SAMPLE_HISTORY, "--play", "五星", "--numbers",
                             "3", "--formula", "RH", "--row", "400"});
    EXPECT_NE(row.exitCode, 0);
    EXPECT_NE(row.err.find("outside the draw history"), std::string::npos);
}

TEST(FormulaCli, VerifyPrintsTheStatisticsOfEachFormula) {
    const auto run = runCli({"verify", "--history", SAMPLE_HISTORY, "--play", "五星", "--numbers",
                             "7", "--chase", "3", "--periods", "30", "--formula", "SQW/3+QCZ/4+RH",
                             "--formula", "\x01garbage", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<nlohmann::json> lines = jsonLines(run.out);
    ASSERT_EQ(lines.size(), 2u);
    for (const char* key : {"formula", "accuracy", "correctCount", "wrongCount", "hitRun",
                            "missRun", "maxHitRun", "maxMissRun", "openAttempts"})
        EXPECT_TRUE(lines[0].contains(key)) << key;
    const int closed = lines[0]["correctCount"].get<int>() + lines[0]["wrongCount"].get<int>();
    EXPECT_GT(closed, 0);
    // --start-row 330 is what --periods 30 gives on 360 rows.
    const auto same =
        runCli({"verify", "--history", SAMPLE_HISTORY, "--play", "五星", "--numbers", "7",
                "--chase", "3", "--start-row", "330", "--formula", "SQW/3+QCZ/4+RH", "--json"});
    EXPECT_EQ(jsonLines(same.out)[0], lines[0]);
    const auto neither = runCli({"verify", "--history", SAMPLE_HISTORY, "--play", "五星",
                                 "--numbers", "7", "--chase", "3", "--formula", "RH"});
    EXPECT_NE(neither.exitCode, 0);
}

TEST(FormulaCli, SearchWithASeedIsRepeatable) {
    const std::vector<std::string> args{
        "search", "--history",   SAMPLE_HISTORY, "--play",   "前二",  "--numbers",  "5", "--chase",
        "2",      "--periods",   "30",           "--quota",  "500",   "--pipeline", "1", "--seed",
        "12345",  "--condition", "正确率≥60",    "--top100", "--json"};
    const auto first = runCli(args);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    const auto second = runCli(args);
    EXPECT_EQ(first.out, second.out);
    const std::vector<nlohmann::json> lines = jsonLines(first.out);
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[0]["seed"], 12345u);
    EXPECT_EQ(lines[0]["defaultStartRow"], 330);
    EXPECT_TRUE(lines[1].contains("record"));
    EXPECT_EQ(lines[1]["record"].size(), 14u); // every FormulaRecord field
    EXPECT_TRUE(lines.back().contains("row"));
    EXPECT_LE(lines[0]["listCount"].get<int>(), 100);
    EXPECT_NE(first.err.find("公式验证完成。"), std::string::npos);

    const auto badQuota =
        runCli({"search", "--history", SAMPLE_HISTORY, "--play", "前二", "--numbers", "5",
                "--chase", "2", "--periods", "30", "--quota", "7", "--pipeline", "1"});
    EXPECT_NE(badQuota.exitCode, 0);
}

} // namespace

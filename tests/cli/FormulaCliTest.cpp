/*
 * Runs the predict, verify and search subcommands on the sample history. jsonLines parses stdout
 * as one JSON object per line. verify prints one line per formula. search prints a header line,
 * record lines, and a final line with a row.
 */
#include "cli/CliRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

using zorvane::testing::runCli;

namespace {

// nlohmann::json::parse throws on a line that is not JSON, so non-JSON output fails the test
// loudly.
std::vector<nlohmann::json> jsonLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        lines.push_back(nlohmann::json::parse(line));
    return lines;
}

// 前三 yields three position texts joined by |. Each holds three digits with a trailing comma.
TEST(FormulaCli, PredictPrintsOnePositionTextPerPlayPosition) {
    const auto run = runCli({"predict", "--history", SAMPLE_HISTORY, "--play", "前三", "--numbers",
                             "3", "--formula", "SQW/3+QCZ/4+RH", "--row", "300", "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string prediction = nlohmann::json::parse(run.out)["prediction"];
    EXPECT_EQ(prediction, "7,9,3,|7,4,2,|7,5,3,");

    // An unknown play and a row outside the 360-row history are both refused with their own
    // messages.
    const auto bad = runCli({"predict", "--history", SAMPLE_HISTORY, "--play", "七星", "--numbers",
                             "3", "--formula", "RH"});
    EXPECT_NE(bad.exitCode, 0);
    EXPECT_NE(bad.err.find("unknown play type"), std::string::npos);
    const auto row = runCli({"predict", "--history", SAMPLE_HISTORY, "--play", "五星", "--numbers",
                             "3", "--formula", "RH", "--row", "400"});
    EXPECT_NE(row.exitCode, 0);
    EXPECT_NE(row.err.find("outside the draw history"), std::string::npos);
}

// Two formulas give two lines. The second formula cannot be read, yet the run still exits 0 and
// prints its line.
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
    // At least one chase must have closed as a hit or a miss within the window.
    const int closed = lines[0]["correctCount"].get<int>() + lines[0]["wrongCount"].get<int>();
    EXPECT_GT(closed, 0);
    // --start-row 330 is what --periods 30 gives on 360 rows.
    const auto same =
        runCli({"verify", "--history", SAMPLE_HISTORY, "--play", "五星", "--numbers", "7",
                "--chase", "3", "--start-row", "330", "--formula", "SQW/3+QCZ/4+RH", "--json"});
    EXPECT_EQ(jsonLines(same.out)[0], lines[0]);
    // Giving neither --periods nor --start-row is refused.
    const auto neither = runCli({"verify", "--history", SAMPLE_HISTORY, "--play", "五星",
                                 "--numbers", "7", "--chase", "3", "--formula", "RH"});
    EXPECT_NE(neither.exitCode, 0);
}

TEST(FormulaCli, VerifyAndSearchPrintTheChanceFigures) {
    const std::vector<std::string> verify{
        "verify",  "--history", SAMPLE_HISTORY, "--play", "五星",      "--numbers",     "7",
        "--chase", "3",         "--periods",    "30",     "--formula", "SQW/3+QCZ/4+RH"};
    auto withArgs = [&](std::vector<std::string> more) {
        std::vector<std::string> args = verify;
        args.insert(args.end(), more.begin(), more.end());
        return runCli(args);
    };
    const auto one = withArgs({"--json"});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    const nlohmann::json line = jsonLines(one.out).at(0);
    // Five positions of 7 digits chased 3 times: 1 - (1 - 0.7^5)^3.
    EXPECT_NEAR(line["baseline"].get<double>(), 42.4214987, 1e-6);
    EXPECT_GT(line["holdoutAccuracy"].get<double>(), 0); // 330 rows before the window: checked
    const double alone = line["chance"].get<double>();
    // Declaring 1000 formulas tried must raise the chance figure for the same statistics.
    const double afterSearch =
        jsonLines(withArgs({"--json", "--tried", "1000"}).out).at(0)["chance"].get<double>();
    EXPECT_LT(alone, afterSearch);
    const auto text = withArgs({});
    EXPECT_NE(text.out.find("openAttempts\tbaseline\tchance\tholdoutAccuracy\n"),
              std::string::npos);
    // Text output uses a tab-separated header and prints the baseline as a percentage with two
    // decimals.
    EXPECT_NE(text.out.find("\t42.42%\t"), std::string::npos) << text.out;

    // For 前二 with 5 of 10 digits on each position, a single hit chance is 0.5 × 0.5 = 0.25. This
    // gives the baseline checked below.
    const auto search = runCli({"search", "--history", SAMPLE_HISTORY, "--play", "前二",
                                "--numbers", "5", "--chase", "2", "--periods", "30", "--quota",
                                "500", "--pipeline", "1", "--seed", "12345", "--json"});
    ASSERT_EQ(search.exitCode, 0) << search.err;
    const std::vector<nlohmann::json> lines = jsonLines(search.out);
    EXPECT_EQ(lines[0]["holdoutPeriods"], 30);
    int checked = 0;
    for (const nlohmann::json& l : lines) {
        if (!l.contains("record"))
            continue;
        EXPECT_NEAR(l["baseline"].get<double>(), 43.75, 1e-9); // 1 - (1 - 0.25)^2
        EXPECT_GE(l["chance"].get<double>(), 0);
        checked += l["holdoutAccuracy"].is_null() ? 0 : 1;
    }
    EXPECT_EQ(checked, 100); // the top of the list only
}

// The same seed must reproduce stdout byte for byte. The header line reports the seed, the default
// start row (360 − 30 = 330), and a listCount within 100 here. The completion message goes to
// stderr.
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

    // A quota of 7 is refused, and the search does not run.
    const auto badQuota =
        runCli({"search", "--history", SAMPLE_HISTORY, "--play", "前二", "--numbers", "5",
                "--chase", "2", "--periods", "30", "--quota", "7", "--pipeline", "1"});
    EXPECT_NE(badQuota.exitCode, 0);
}

} // namespace

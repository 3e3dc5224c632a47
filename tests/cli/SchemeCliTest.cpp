/*
 * Runs the scheme command end to end on SAMPLE_HISTORY in three ways: with live draws, profit
 * rows, an RTF file and JSON output; in text mode; and with --mono plus invalid plays or counts.
 * The JSON run checks the scheme counters, the balloons, the coloured overview text, the report
 * and the RTF header. It then compares the written RTF file with the JSON copy and removes the
 * file.
 */
#include "cli/CliRunner.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

using zorvane::testing::runCli;

TEST(SchemeCli, WalksTheSampleHistoryWithLiveDrawsAndWritesTheReport) {
    // The process id keeps concurrent test runs from writing the same temporary file.
    const auto rtf =
        std::filesystem::temp_directory_path() / ("scheme-" + std::to_string(::getpid()) + ".rtf");
    const auto run = runCli({"scheme",
                             "--history",
                             SAMPLE_HISTORY,
                             "--play",
                             "个位",
                             "--numbers",
                             "5",
                             "--chase",
                             "3",
                             "--periods",
                             "30",
                             "--formula",
                             "SQW/3+QCZ/4+RH",
                             "--live",
                             "2",
                             "--profit",
                             "--price",
                             "2",
                             "--prize",
                             "19.5",
                             "--multipliers",
                             "1|2|4",
                             "--rtf-out",
                             rtf.string(),
                             "--json"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto json = nlohmann::json::parse(run.out);
    const auto& s = json["scheme"];
    // At least one predicted period must have been judged right or wrong.
    EXPECT_GT(s["correctCount"].get<int>() + s["wrongCount"].get<int>(), 0);
    // With --numbers 5 each prediction counts five bets.
    EXPECT_EQ(s["betsPerPrediction"], 5);
    EXPECT_FALSE(s["profitRows"].get<std::string>().empty());
    // One balloon for each live draw asked for with --live 2.
    EXPECT_EQ(json["balloons"].size(), 2u);
    // In JSON the overview keeps its colour codes such as #7 and #1, unlike text mode.
    EXPECT_TRUE(json["overview"].get<std::string>().starts_with("#7方案1：#1第[#2"));
    EXPECT_NE(json["report"].get<std::string>().find("总盈利:"), std::string::npos);
    EXPECT_TRUE(json["rtf"].get<std::string>().starts_with("{\\rtf1\\ansi\\ansicpg936"));

    std::ifstream in(rtf);
    const std::string file{std::istreambuf_iterator<char>(in), {}};
    // rfind at position 0 is a prefix test: the file starts with the JSON's RTF text and ends with
    // "}\r\n".
    EXPECT_EQ(file.rfind(json["rtf"].get<std::string>(), 0), 0u);
    EXPECT_TRUE(file.ends_with("}\r\n"));
    for (unsigned char c : file)
        ASSERT_LT(c, 0x80); // all text travels as \'hh escapes
    std::filesystem::remove(rtf);
}

TEST(SchemeCli, TextModePrintsTheReportAsReadableText) {
    const auto run =
        runCli({"scheme", "--history", SAMPLE_HISTORY, "--play", "个位", "--numbers", "5",
                "--chase", "3", "--periods", "30", "--formula", "SQW/3+QCZ/4+RH", "--live", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Text mode prints the scheme fields as tab-separated name and value lines, and the report
    // with its markup stripped.
    EXPECT_NE(run.out.find("\ncorrectCount\t"), std::string::npos);
    EXPECT_NE(run.out.find("\n统计：正确率:"), std::string::npos);
    EXPECT_NE(run.out.find("\n方案1：第["), std::string::npos);
    // Neither colour codes, nor rich text, nor terminal colours when not printing to a terminal.
    for (const char* markup : {"#7", "\\par", "\\cf", "{\\rtf", "\x1b["})
        EXPECT_EQ(run.out.find(markup), std::string::npos) << markup;
}

TEST(SchemeCli, MonoAndBadArguments) {
    // With --mono the RTF has no \cf7 but still has \cf1, so text falls back to colour 1.
    const auto mono =
        runCli({"scheme", "--history", SAMPLE_HISTORY, "--play", "前三", "--numbers", "7",
                "--chase", "2", "--start-row", "340", "--formula", "QHZ/3", "--mono", "--json"});
    ASSERT_EQ(mono.exitCode, 0) << mono.err;
    const std::string rtf = nlohmann::json::parse(mono.out)["rtf"];
    EXPECT_EQ(rtf.find("\\cf7"), std::string::npos);
    EXPECT_NE(rtf.find("\\cf1 "), std::string::npos);

    // The play 六星 must make scheme exit with a nonzero status.
    EXPECT_NE(runCli({"scheme", "--history", SAMPLE_HISTORY, "--play", "六星", "--numbers", "5",
                      "--chase", "2", "--periods", "30", "--formula", "RH"})
                  .exitCode,
              0);
    // --live 340 together with --periods 30 must be refused.
    const auto tooMany =
        runCli({"scheme", "--history", SAMPLE_HISTORY, "--play", "个位", "--numbers", "5",
                "--chase", "2", "--periods", "30", "--formula", "RH", "--live", "340"});
    EXPECT_NE(tooMany.exitCode, 0);
}

/*
 * Runs the command-line entry through runCli with option values just outside their allowed ranges.
 * Each run must fail with status 1, name the offending option or condition on stderr, and print
 * nothing on stdout. predict, verify, scheme, profitTable and search build otherwise valid
 * argument lists on SAMPLE_HISTORY, so only the appended or varied value is wrong. The other tests
 * check that help text shows the ranges, that scheme's default window equals an explicit 30
 * periods, and that make-history still works for dates inside its bound.
 */
#include "cli/CliRunner.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using zorvane::testing::runCli;

namespace {

using Args = std::vector<std::string>;

Args predict(const std::string& numbers) {
    return {"predict",   "--history", SAMPLE_HISTORY, "--play", "个位",
            "--numbers", numbers,     "--formula",    "RH"};
}

// Extra options go after a complete valid list, so each case adds exactly one bad value to a
// command that would otherwise run.
Args verify(const Args& extra) {
    Args args{"verify",  "--history", SAMPLE_HISTORY, "--play", "前三", "--numbers", "5",
              "--chase", "2",         "--formula",    "QHZ/3"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

Args scheme(const Args& extra) {
    Args args{"scheme", "--history", SAMPLE_HISTORY, "--play", "个位", "--formula", "RH"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

Args profitTable(const std::string& positions, const std::string& numbers,
                 const std::string& chase) {
    return {"profit-table", "--positions", positions,       "--numbers", numbers,   "--price", "2",
            "--prize",      "19.5",        "--multipliers", "1|2|4",     "--chase", chase};
}

Args search(const Args& extra) {
    Args args{"search",  "--history", SAMPLE_HISTORY, "--play", "个位",       "--numbers", "5",
              "--chase", "2",         "--quota",      "500",    "--pipeline", "1",         "--seed",
              "1"};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

} // namespace

TEST(OptionRangeCli, ValuesOutsideAnOptionsRangeAreAClearErrorWithStatusOne) {
    // Cases cover zero, negative, just-above-range and 32-bit extreme values, a NaN timeout, a
    // condition whose threshold is not a number (the message must quote the whole condition), and
    // a date span that make-history refuses at --to.
    const struct {
        Args args;
        std::string named; // what the error message must name
    } cases[] = {
        {predict("0"), "--numbers"},
        {predict("-1"), "--numbers"},
        {predict("11"), "--numbers"},
        {scheme({"--numbers", "1073741824", "--chase", "3"}), "--numbers"},
        {scheme({"--numbers", "5", "--chase", "0"}), "--chase"},
        {verify({"--periods", "0"}), "--periods"},
        {verify({"--periods", "-2147483648"}), "--periods"},
        {verify({"--periods", "30", "--slot", "6"}), "--slot"},
        {verify({"--periods", "30", "--slot", "2147483647"}), "--slot"},
        {search({"--periods", "0"}), "--periods"},
        {search({"--periods", "30", "--condition", "正确率≥abc"}), "正确率≥abc"},
        {profitTable("0", "5", "3"), "--positions"},
        {profitTable("1", "0", "3"), "--numbers"},
        {profitTable("1", "5", "0"), "--chase"},
        {{"fetch", "--results-url", "http://127.0.0.1:9", "--out", "/dev/null", "--timeout", "nan"},
         "--timeout"},
        {{"fetch", "--results-url", "http://127.0.0.1:9", "--out", "/dev/null", "--count", "0"},
         "--count"},
        {{"make-history", "--from", "0001-01-01", "--to", "9999-12-31"}, "--to"},
    };
    for (const auto& c : cases) {
        const auto run = runCli(c.args);
        std::string line;
        // The joined argument list only labels failure messages, so a failing case can be told
        // apart from the others.
        for (const std::string& a : c.args)
            line += a + " ";
        EXPECT_EQ(run.exitCode, 1) << line << "\n" << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << line << "\n" << run.err;
        // Stdout must stay empty so no partial output reaches whatever reads it.
        EXPECT_TRUE(run.out.empty()) << line;
    }
}

TEST(OptionRangeCli, HelpShowsEachRange) {
    const auto run = runCli({"verify", "--help"});
    EXPECT_EQ(run.exitCode, 0);
    // Each range appears as "[low - high]" in verify's help; the three strings are three different
    // bounds.
    for (const char* range : {"[1 - 10]", "[0 - 5]", "[1 - 10000]"})
        EXPECT_NE(run.out.find(range), std::string::npos) << range << "\n" << run.out;
}

TEST(OptionRangeCli, SchemeWithoutAWindowUsesTheDefaultStartRow) {
    // Neither --periods nor --start-row is given, so scheme must choose its default start row
    // itself.
    const auto run = runCli(scheme({"--numbers", "5", "--chase", "2", "--json"}));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // 360 draws: the default start row is 360 - 30.
    const auto withPeriods =
        runCli(scheme({"--numbers", "5", "--chase", "2", "--periods", "30", "--json"}));
    ASSERT_EQ(withPeriods.exitCode, 0) << withPeriods.err;
    // Only the scheme objects are compared; their equality shows the default window walks the same
    // rows as --periods 30.
    EXPECT_EQ(nlohmann::json::parse(run.out)["scheme"],
              nlohmann::json::parse(withPeriods.out)["scheme"]);
}

TEST(OptionRangeCli, MakeHistoryWithinTheBoundStillWorks) {
    // A one-day span: the output must contain serial 120 of 2026-12-10 in long form, followed by a
    // tab.
    const auto run = runCli({"make-history", "--from", "2026-12-10", "--to", "2026-12-11"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("20261210120\t"), std::string::npos);
}

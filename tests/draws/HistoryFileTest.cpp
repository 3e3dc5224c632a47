#include "draws/HistoryFile.h"

#include <gtest/gtest.h>

using namespace zorvane;

namespace {
const DateTime kToday{2026, 12, 13, 12, 0, 0};

Result<std::vector<LoadedDraw>> parse(const std::string& text) {
    return ParseHistoryText(text, "h.txt", kToday);
}
} // namespace

TEST(HistoryFile, AcceptsEveryPeriodAndDigitForm) {
    const auto draws = parse("# comment\n"
                             "\n"
                             "20201211001\t1,2,3,4,5\t2020-12-11 00:05:00\r\n"
                             "20201211-002\t12345\n"
                             "1211-003\t1 2 3 4 5\t2020-12-11 00:15:00\n");
    ASSERT_TRUE(draws.ok()) << draws.error();
    ASSERT_EQ(draws.value().size(), 3u);
    EXPECT_EQ(draws.value()[0].period, "1211-001");
    EXPECT_EQ(draws.value()[1].numbers, "1,2,3,4,5");
    EXPECT_EQ(draws.value()[1].drawTime, "2020-12-11 00:10:00"); // from the timetable
    EXPECT_EQ(draws.value()[2].numbers, "1,2,3,4,5");
}

TEST(HistoryFile, DisplayPeriodsWithoutTimeTakeTheLatestYearNotInTheFuture) {
    const auto draws = parse("1212-120\t1,1,1,1,1\n1213-001\t2,2,2,2,2\n");
    ASSERT_TRUE(draws.ok()) << draws.error();
    EXPECT_EQ(draws.value()[0].drawTime, "2026-12-13 00:00:00");
    const auto lastYear = parse("1230-001\t1,1,1,1,1\n");
    ASSERT_TRUE(lastYear.ok());
    EXPECT_EQ(lastYear.value()[0].drawTime, "2025-12-30 00:05:00");
}

TEST(HistoryFile, BadLinesNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* where;
    };
    const Case cases[] = {
        {"20201211001\t1,2,3,4,5\n20201211002\n", "h.txt:2:"},
        {"201211001\t1,2,3,4,5\n", "h.txt:1: bad period"},
        {"20201211121\t1,2,3,4,5\n", "h.txt:1: bad period"},
        {"#x\n20201211001\t1,2,3,4\n", "h.txt:2: bad digits"},
        {"20201211001\t1,2,a,4,5\n", "h.txt:1: bad digits"},
        {"20201211001\t123456\n", "h.txt:1: bad digits"},
        {"20201211001\t1,2,3,4,5\t2020-12-11 25:00:00\n", "h.txt:1: bad time"},
        {"20201211001\t1,2,3,4,5\t2020-12-12 00:05:00\n", "h.txt:1: time"},
        {"20201211002\t1,2,3,4,5\n20201211001\t1,2,3,4,5\n", "h.txt:2: draw 1211-001 is not newer"},
        {"20201211001\t1,2,3,4,5\n20201211001\t1,2,3,4,5\n", "h.txt:2:"},
    };
    for (const Case& c : cases) {
        const auto result = parse(c.text);
        ASSERT_FALSE(result.ok()) << c.text;
        EXPECT_NE(result.error().find(c.where), std::string::npos) << result.error();
    }
}

TEST(HistoryFile, RangeOfCommaDigitsIsLeftToTheTableBuild) {
    const auto draws = parse("20201211001\t1,2,12,4,5\n");
    ASSERT_TRUE(draws.ok());
    EXPECT_EQ(draws.value()[0].numbers, "1,2,12,4,5");
}

TEST(HistoryFile, FormatReadsBackTheSameDraws) {
    const auto draws =
        parse("20201231119\t1,2,3,4,5\n20201231120\t5,4,3,2,1\n20210101001\t0,0,0,0,9\n");
    ASSERT_TRUE(draws.ok());
    DrawStore store;
    EnterInitialDraws(store, draws.value());
    store.openPendingRow("0101-002"); // pending rows are not written
    const std::string text = FormatHistoryText(store.historyList());
    EXPECT_EQ(text, "20201231119\t1,2,3,4,5\t2020-12-31 23:55:00\n"
                    "20201231120\t5,4,3,2,1\t2021-01-01 00:00:00\n"
                    "20210101001\t0,0,0,0,9\t2021-01-01 00:05:00\n");
    const auto again = parse(text);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value().size(), 3u);
    EXPECT_EQ(again.value()[2].drawTime, draws.value()[2].drawTime);
}

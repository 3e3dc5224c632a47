/*
 * Tests ParseHistoryText and FormatHistoryText. They cover which line forms the parser accepts,
 * how it fills missing times from the timetable and picks the year of periods written without one,
 * and which errors it gives with the file name and line number. They also check that formatted
 * store contents parse back to the same draws. Every parse uses the fixed date kToday, so the year
 * chosen never depends on the real clock.
 */
#include "draws/HistoryFile.h"

#include <gtest/gtest.h>

using namespace zorvane;

namespace {
// Noon on 2026-12-13 serves as "today" for every parse.
const DateTime kToday{2026, 12, 13, 12, 0, 0};

Result<std::vector<LoadedDraw>> parse(const std::string& text) {
    return ParseHistoryText(text, "h.txt", kToday);
}
} // namespace

TEST(HistoryFile, AcceptsEveryPeriodAndDigitForm) {
    // The input covers a comment, a blank line, a CRLF ending, three period forms (full, dashed
    // and short) and three digit forms. The bare and spaced digit forms are both stored in comma
    // form.
    const auto draws = parse("# comment\n"
                             "\n"
                             "20201211001\t1,2,3,4,5\t2020-12-11 00:05:00\r\n"
                             "20201211-002\t12345\n"
                             "1211-003\t1 2 3 4 5\t2020-12-11 00:15:00\n");
    ASSERT_TRUE(draws.ok()) << draws.error();
    ASSERT_EQ(draws.value().size(), 3u);
    EXPECT_EQ(draws.value()[0].period, "1211-001");
    EXPECT_EQ(draws.value()[1].numbers, "1,2,3,4,5");
    // Serial 002 has no time on its line, so it takes the timetable's 00:10 for its day.
    EXPECT_EQ(draws.value()[1].drawTime, "2020-12-11 00:10:00"); // from the timetable
    EXPECT_EQ(draws.value()[2].numbers, "1,2,3,4,5");
}

TEST(HistoryFile, DisplayPeriodsWithoutTimeTakeTheLatestYearNotInTheFuture) {
    // 1212-120 has no year; 2026 does not put it after kToday, and serial 120 falls at midnight,
    // so its time is 00:00 on the 13th.
    const auto draws = parse("1212-120\t1,1,1,1,1\n1213-001\t2,2,2,2,2\n");
    ASSERT_TRUE(draws.ok()) << draws.error();
    EXPECT_EQ(draws.value()[0].drawTime, "2026-12-13 00:00:00");
    // 1230-001 in 2026 would fall after kToday, so the parser goes back to 2025.
    const auto lastYear = parse("1230-001\t1,1,1,1,1\n");
    ASSERT_TRUE(lastYear.ok());
    EXPECT_EQ(lastYear.value()[0].drawTime, "2025-12-30 00:05:00");
}

TEST(HistoryFile, BadLinesNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* where;
    };
    // Only the quoted prefix is matched. The cases are: a line without digits, a nine-digit
    // period, serial 121, four digits, a letter, six bare digits, hour 25, a time on the wrong day
    // for serial 001, a draw older than the one before it, and a repeated period.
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
    // Comma-separated cells are kept as text, so the out-of-range 12 reaches the store unchanged.
    EXPECT_EQ(draws.value()[0].numbers, "1,2,12,4,5");
}

TEST(HistoryFile, FormatReadsBackTheSameDraws) {
    const auto draws =
        parse("20201231119\t1,2,3,4,5\n20201231120\t5,4,3,2,1\n20210101001\t0,0,0,0,9\n");
    ASSERT_TRUE(draws.ok());
    DrawStore store;
    EnterInitialDraws(store, draws.value());
    // A pending row is open in the store but absent from the written text.
    store.openPendingRow("0101-002"); // pending rows are not written
    const std::string text = FormatHistoryText(store.historyList()).value();
    // Serial 120 of 2020-12-31 falls at midnight of 2021-01-01, so the written times cross into
    // the new year.
    EXPECT_EQ(text, "20201231119\t1,2,3,4,5\t2020-12-31 23:55:00\n"
                    "20201231120\t5,4,3,2,1\t2021-01-01 00:00:00\n"
                    "20210101001\t0,0,0,0,9\t2021-01-01 00:05:00\n");
    const auto again = parse(text);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value().size(), 3u);
    EXPECT_EQ(again.value()[2].drawTime, draws.value()[2].drawTime);
}

TEST(HistoryFile, ErrorsNameTheLineAndQuoteAtMost80Bytes) {
    struct Case {
        const char* what;
        std::string text;
        const char* where;
    };
    const std::string ok = "20201211001\t1,2,3,4,5\t2020-12-11 00:05:00\n";
    // Duplicate errors give the line of the first occurrence, and time errors give the timetable's
    // time for the serial.
    const Case cases[] = {
        {"a duplicate period", ok + "20201211002\t1,2,3,4,5\n20201211001\t1,2,3,4,5\n",
         "h.txt:3: duplicate period 1211-001 of 2020 (first on line 1)"},
        {"a duplicate with a later time", ok + "20201211001\t1,2,3,4,5\t2020-12-11 11:55:00\n",
         "h.txt:2: time 2020-12-11 11:55:00 is not the time of serial 001"},
        {"serial 090 at 11:55", "20201211090\t1,2,3,4,5\t2020-12-11 11:55:00\n",
         "h.txt:1: time 2020-12-11 11:55:00 is not the time of serial 090 (the timetable has "
         "2020-12-11 21:00:00)"},
        {"a signed cell", "20201211001\t+1,2,3,4,5\n", "h.txt:1: bad digits \"+1,2,3,4,5\""},
        {"a negative zero", "20201211001\t1,-0,3,4,5\n", "h.txt:1: bad digits"},
        {"a padded cell", "20201211001\t1,2,007,4,5\n", "h.txt:1: bad digits"},
        {"six bare digits", "20201211001\t1 2 3 4 5 6\n", "h.txt:1: bad digits"},
        {"a fourth field", "20201211001\t1,2,3,4,5\t2020-12-11 00:05:00\tx\n",
         "h.txt:1: expected PERIOD<TAB>DIGITS[<TAB>TIME]"},
    };
    for (const Case& c : cases) {
        const auto result = parse(c.text);
        ASSERT_FALSE(result.ok()) << c.what;
        EXPECT_NE(result.error().find(c.where), std::string::npos)
            << c.what << ": " << result.error();
    }

    // A huge bad line is quoted by its first 80 bytes, cut between characters.
    const std::string huge = "20201211001\t" + std::string(10, 'x') + std::string(5'000'000, '9');
    const auto result = parse(huge + "\n");
    ASSERT_FALSE(result.ok());
    EXPECT_LT(result.error().size(), 200u) << result.error().substr(0, 300);
    EXPECT_NE(result.error().find("bad digits \"xxxxxxxxxx999"), std::string::npos);
    // Byte 0xE5 can begin a multibyte UTF-8 character, so cutting the quote between characters
    // still has to keep the error short.
    const auto chinese = parse("第一期" + std::string(200, '\xE5') + "\t1\n");
    ASSERT_FALSE(chinese.ok());
    EXPECT_LT(chinese.error().size(), 200u);
}

TEST(HistoryFile, ASeveralYearFileLoadsEveryDraw) {
    // The same day and serials in three years: every year's draws enter, the newest on top.
    std::string text;
    for (int year : {2024, 2025, 2026})
        for (int serial = 1; serial <= 12; ++serial) {
            char line[64];
            // The first digit is year % 10, so a row's year shows in its digits: 2024 gives 4 and
            // 2026 gives 6.
            std::snprintf(line, sizeof line, "%d1211%03d\t%d,1,2,3,4\n", year, serial, year % 10);
            text += line;
        }
    const auto draws = parse(text);
    ASSERT_TRUE(draws.ok()) << draws.error();
    DrawStore store;
    EnterInitialDraws(store, draws.value());
    ASSERT_EQ(store.historyRowCount(), 36u);
    EXPECT_EQ(BuildHistoryTables(store).status, BuildOutcome::Status::Built);
    EXPECT_EQ(store.tables()->draw(1).digits[0], 4) << "2024's draw is the oldest row";
    EXPECT_EQ(store.tables()->draw(36).digits[0], 6) << "2026's draw is the newest row";
    // historyList puts the newest draw first: serial 012 of 2026-12-11, timed 01:00.
    EXPECT_EQ(store.historyList().front().drawTime, "2026-12-11 01:00:00");
    // isKnown takes the full eleven-digit period, year included, so draws of the same day in
    // different years stay apart and 2023 is absent.
    EXPECT_TRUE(store.isKnown("20241211001"));
    EXPECT_TRUE(store.isKnown("20261211012"));
    EXPECT_FALSE(store.isKnown("20231211001"));
}

TEST(HistoryFile, TheWriterRefusesControlCharactersInAnyField) {
    HistoryRow good;
    good.period = "1211-001";
    good.digits = {"1", "2", "3", "4", "5"};
    good.drawTime = "2020-12-11 00:05:00";
    ASSERT_TRUE(FormatHistoryText({good}).ok());
    struct Case {
        const char* what;
        HistoryRow row;
    };
    HistoryRow injectedTime = good;
    // A newline inside the time would let the writer emit a second, forged draw line for 1211-002.
    injectedTime.drawTime = "2020-12-11 00:05:00\n20201211002\t6,6,6,6,6";
    HistoryRow tabInDigit = good;
    tabInDigit.digits[2] = "3\t";
    HistoryRow crInPeriod = good;
    crInPeriod.period = "1211-001\r";
    for (const Case& c :
         {Case{"time", injectedTime}, Case{"digit", tabInDigit}, Case{"period", crInPeriod}}) {
        const auto text = FormatHistoryText({c.row});
        ASSERT_FALSE(text.ok()) << c.what;
        EXPECT_NE(text.error().find("control character"), std::string::npos) << text.error();
    }
}

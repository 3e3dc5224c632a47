/*
 * Tests the archive tools end to end against one database file in the fixture's temporary
 * directory. They cover importing draw files, exporting ranges and reimporting them, checking hand
 * entries and reporting conflicts with fetched results. They also run the integrity check and join
 * stored draws with loaded ones for the trend chart. Every call gets the fixed kNow, so which
 * periods count as already drawn does not change between runs. Tests that need an AppState give it
 * a ManualClock at the same instant and point its data directory at the temporary directory, so
 * OpenDrawArchive finds the file the tools wrote.
 */
#include "app/ArchiveTools.h"

#include "app/HistoryImport.h"
#include "app/TempDir.h"
#include "archive/DrawFiles.h"
#include "archive/HandEntry.h"
#include "draws/DrawSchedule.h"
#include "draws/HistoryFile.h"

#include <fstream>
#include <gtest/gtest.h>

using namespace zorvane;
using zorvane::testing::TempDirTest;

namespace {

// Every call gets this instant as now; against it serial 050 of 12-13 counts as drawn and serial
// 080 does not.
const DateTime kNow{2026, 12, 13, 17, 5, 0};

// Binary mode writes the bytes exactly, with no newline translation; the stream is a temporary, so
// the file is closed before the call returns.
void writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Reads the whole file byte for byte, so exported text can be compared exactly with what writeText
// would produce.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The tools receive only this path; the first import in a test runs before any archive file
// exists.
class ArchiveToolsTest : public TempDirTest {
protected:
    std::filesystem::path archive() const { return dir / "draws.db"; }
};

} // namespace

// The input has a comment line, tab-separated columns, digits with commas, without separators and
// with spaces, a short period without a time, and a serial 120 timed at midnight of the next day.
TEST_F(ArchiveToolsTest, ExportedRangesImportBackInBothFormats) {
    const std::string history = "# three draws\n"
                                "20261130120\t1,2,3,4,5\t2026-12-01 00:00:00\n"
                                "20261201001\t67890\t2026-12-01 00:05:00\n"
                                "1201-024\t1 1 1 1 1\n";
    writeText(dir / "in.txt", history);
    // Only data lines are read, so the # line is skipped: 3 read and 3 added to the empty archive.
    const ImportReport imported = ImportDrawFile(archive(), dir / "in.txt", kNow).value();
    EXPECT_EQ(imported.read, 3u);
    EXPECT_EQ(imported.stored.added, 3u);

    // The 24:00 draw of 11-30 stays with its own day.
    EXPECT_EQ(ExportDrawRange(archive(), {2026, 12, 1}, {2026, 12, 1}, dir / "day.csv").value(),
              2u);
    // The CSV layout has a header, long periods, five bare digits and a time on every row;
    // 1201-024 had no time and is written with 10:00.
    EXPECT_EQ(readText(dir / "day.csv"), "period,digits,time\n"
                                         "20261201001,67890,2026-12-01 00:05:00\n"
                                         "20261201024,11111,2026-12-01 10:00:00\n");
    ASSERT_EQ(ExportDrawRange(archive(), {2026, 11, 30}, {2026, 12, 1}, dir / "all.txt").value(),
              3u);

    for (const char* name : {"day.csv", "all.txt"}) {
        SCOPED_TRACE(name);
        // Each export must match every stored draw exactly; any change to period, digits or time
        // would show up as an added draw or a conflict.
        const ImportReport again = ImportDrawFile(archive(), dir / name, kNow).value();
        EXPECT_EQ(again.stored.added, 0u);
        EXPECT_EQ(again.stored.alreadyStored, again.read);
        EXPECT_TRUE(again.stored.conflicts.empty());
    }
    // Rows come back in period order, so back[0] is the 20261130120 draw, with comma-separated
    // digits and its next-day midnight time.
    const std::vector<LoadedDraw> back = LoadHistoryFile(dir / "all.txt", kNow).value();
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].numbers, "1,2,3,4,5");
    EXPECT_EQ(back[0].drawTime, "2026-12-01 00:00:00");
}

// The header row is skipped, a quoted field may hold commas, a period may carry a dash, and a
// missing time is filled in, here 00:10 for serial 002.
TEST_F(ArchiveToolsTest, CsvReadsHeaderQuotedDigitsAndMissingTimesAndNamesItsBadLine) {
    const std::string csv = "period,digits,time\n"
                            "20261201001,\"1,2,3,4,5\",2026-12-01 00:05:00\n"
                            "20261201-002,6 7 8 9 0\n";
    const std::vector<LoadedDraw> draws =
        ParseDrawFileText(csv, DrawFileFormat::Csv, "in.csv", kNow).value();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1].numbers, "6,7,8,9,0");
    EXPECT_EQ(draws[1].drawTime, "2026-12-01 00:10:00");

    const Result<std::vector<LoadedDraw>> bad =
        ParseDrawFileText(csv + "20261201003,1234\n", DrawFileFormat::Csv, "in.csv", kNow);
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.error().find("in.csv"), std::string::npos) << bad.error();
    EXPECT_NE(bad.error().find("4"), std::string::npos) << bad.error(); // the line
}

// The second line has a digit 10, so the valid first line must not be stored either and the count
// stays 0.
TEST_F(ArchiveToolsTest, AnImportWithAnyBadDrawStoresNothing) {
    writeText(dir / "in.txt", "20261201001\t1,2,3,4,5\n20261201002\t1,2,3,4,10\n");
    EXPECT_FALSE(ImportDrawFile(archive(), dir / "in.txt", kNow));
    EXPECT_EQ(DrawArchive::open(archive()).value().count().value(), 0);
}

// Accepted input may use the long, dashed or short period form, bare, comma- or space-separated
// digits, and an empty time.
TEST_F(ArchiveToolsTest, HandEntriesAreCheckedAndMarked) {
    struct Case {
        const char* period;
        const char* digits;
        const char* time;
        bool ok;
    };
    const Case cases[] = {
        {"20261213050", "12345", "", true},
        {"20261213-050", "1,2,3,4,5", "2026-12-13 16:31:00", true},
        {"1213-050", "1 2 3 4 5", "", true},
        {"2026121305", "12345", "", false},                     // period format
        {"20261213121", "12345", "", false},                    // no serial 121
        {"20261213050", "1234", "", false},                     // four digits
        {"20261213050", "1,2,3,4,10", "", false},               // a digit out of range
        {"20261213050", "1234a", "", false},                    // not a digit
        {"20261213050", "12345", "2026-12-14 16:30:00", false}, // not on the period's day
        {"20261213050", "12345", "16:30", false},               // not a time
        {"20261213080", "12345", "", false},                    // not drawn yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.period) + " " + c.digits + " " + c.time);
        // Every accepted case names the same draw, so each must come out as period 20261213050,
        // digits 12345 and source hand.
        const Result<ArchivedDraw> draw = CheckHandEntry(c.period, c.digits, c.time, kNow);
        ASSERT_EQ(draw.ok(), c.ok) << (draw ? "" : draw.error());
        if (draw) {
            EXPECT_EQ(draw.value().period.longForm(), "20261213050");
            EXPECT_EQ(DigitText(draw.value().digits), "12345");
            EXPECT_EQ(draw.value().source, "hand");
        }
    }
}

// Entered by hand, then fetched with a different result: the hand entry stays, the fetched
// result is a conflict the user is told about.
TEST_F(ArchiveToolsTest, AFetchedResultThatDiffersFromAHandEntryIsShownAsAConflict) {
    ASSERT_TRUE(EnterDrawByHand(archive(), "20261213050", "12345", "", kNow));
    ManualClock clock(TimeUtil::ToUnixSeconds(kNow));
    // With the data directory set to the test directory, OpenDrawArchive opens the draws.db that
    // holds the hand entry.
    AppState state(clock);
    state.appConfig.dataDir = dir;
    ASSERT_TRUE(OpenDrawArchive(state));
    // The fetched row's last digit is 6 where the hand entry has 5.
    HistoryRow fetched{"1213-050", {"1", "2", "3", "4", "6"}, "2026-12-13 16:30:00", ""};
    // The notice must name the period and show both results, each labelled with its source.
    const std::string notice = StoreEnteredDraws(state, {fetched}, "vendor");
    EXPECT_NE(notice.find("20261213050"), std::string::npos) << notice;
    EXPECT_NE(notice.find("1,2,3,4,5（手工录入）"), std::string::npos) << notice;
    EXPECT_NE(notice.find("1,2,3,4,6（数据服务）"), std::string::npos) << notice;

    // With no file given, only the archive is checked; the conflict logged by the store above
    // appears in the list and in the text.
    const CheckReport report =
        CheckDrawRange(archive(), std::nullopt, {2026, 12, 13}, {2026, 12, 13}, kNow).value();
    ASSERT_EQ(report.conflicts.size(), 1u);
    EXPECT_NE(report.text.find("开奖结果冲突"), std::string::npos) << report.text;
}

// A history with known faults: day 12-01 lacks serials 002-004 and 120, 12-02 has only its
// first two draws (the check runs to 12-02 00:15, so 003 is the one missing there), serial
// 010 is given twice, one draw has a digit 10 and one a time outside its slot.
TEST_F(ArchiveToolsTest, TheIntegrityCheckFindsGapsDuplicatesBadDigitsAndBadTimes) {
    std::string text = "period\tdigits\ttime\n";
    for (int serial = 1; serial <= 119; ++serial) {
        if (serial >= 2 && serial <= 4)
            continue;
        const PeriodParts period{2026, 12, 1, serial};
        std::string digits = "1,2,3,4,5";
        // Every other row takes its scheduled time, so only serial 030 can be a bad time.
        std::string time = TimeUtil::FormatDateTime(DrawTimeOf(period));
        if (serial == 20)
            digits = "1,2,10,4,5";
        if (serial == 30)
            time = "2026-12-01 09:00:00";
        text += period.longForm() + "\t" + digits + "\t" + time + "\n";
        if (serial == 10)
            text += period.longForm() + "\t9,9,9,9,9\t" + time + "\n";
    }
    text += "20261202001,12345,2026-12-02 00:05:00\n20261202002,12345\n";
    writeText(dir / "faults.txt", text);
    // Checking up to 00:15 on 12-02 makes only serials 001-003 due that day.
    const DateTime now{2026, 12, 2, 0, 15, 0};

    const CheckReport report =
        CheckDrawRange(archive(), dir / "faults.txt", {2026, 12, 1}, {2026, 12, 2}, now).value();
    const IntegrityReport& found = report.integrity;
    // Expected is 120 for 12-01 plus 3 for 12-02, 123 in all. Present counts distinct periods: 116
    // of 12-01 (serials 1-119 minus 002-004, with 010 counted once) plus 2 of 12-02, 118 in all.
    EXPECT_EQ(found.expected, 123);
    EXPECT_EQ(found.present, 118);
    ASSERT_EQ(found.missing.size(), 2u);
    // There is one entry per day with gaps, in day order.
    EXPECT_EQ(found.missing[0].serials, (std::vector<int>{2, 3, 4, 120}));
    EXPECT_EQ(found.missing[1].serials, (std::vector<int>{3}));
    ASSERT_EQ(found.duplicates.size(), 1u);
    // The group holds both rows given for serial 010.
    EXPECT_EQ(found.duplicates[0].size(), 2u);
    ASSERT_EQ(found.badDigits.size(), 1u);
    EXPECT_EQ(found.badDigits[0].period->serial, 20);
    ASSERT_EQ(found.badTimes.size(), 1u);
    EXPECT_EQ(found.badTimes[0].period->serial, 30);
    EXPECT_FALSE(found.clean());
    // Consecutive missing serials collapse to a range, a lone serial is listed by itself, and the
    // day's missing count follows.
    EXPECT_NE(report.text.find("2026-12-01：002-004, 120（4 期）"), std::string::npos)
        << report.text;
    EXPECT_NE(report.text.find("（第9行）"), std::string::npos) << report.text; // the repeat
}

// The trend chart reads past the draws loaded at start-up: the stored draws of its range, then
// the draw list's rows newer than the newest stored one.
TEST_F(ArchiveToolsTest, TrendRowsJoinStoredDrawsAndNewerLoadedOnes) {
    // Each row's first digit is the serial's last digit, so rows differ; 40 bytes hold the
    // 11-character period, a tab, the digits and the newline.
    auto lines = [](int day, int first, int last) {
        std::string text;
        for (int serial = first; serial <= last; ++serial) {
            char line[40];
            std::snprintf(line, sizeof line, "202612%02d%03d\t%d,2,3,4,5\n", day, serial,
                          serial % 10);
            text += line;
        }
        return text;
    };
    // The archive gets 21 draws of 12-12 (serials 100-120) and 35 of 12-13 (001-035).
    writeText(dir / "stored.txt", lines(12, 100, 120) + lines(13, 1, 35));
    ASSERT_TRUE(ImportDrawFile(archive(), dir / "stored.txt", kNow));
    // The draw list runs further, to 12-13 serial 040, and has nothing from 12-12.
    writeText(dir / "loaded.txt", lines(13, 1, 40));

    ManualClock clock(TimeUtil::ToUnixSeconds(kNow));
    AppState state(clock);
    state.appConfig.dataDir = dir;
    // No archive is open yet, so the first selection sees only these 40 rows.
    ASSERT_TRUE(ImportHistory(state, dir / "loaded.txt"));
    const std::vector<TrendDraw> loadedOnly =
        SelectTrendDraws(TrendSourceRows(state, TrendRange::newest(50)), TrendRange::newest(50));
    EXPECT_EQ(loadedOnly.size(), 40u); // no archive: the draw list alone

    ASSERT_TRUE(OpenDrawArchive(state));
    // The newest 50 are stored 12-12 serials 111-120, stored 12-13 serials 001-035, and loaded
    // serials 036-040, which are newer than the newest stored draw. They come back oldest first,
    // in short form.
    const std::vector<TrendDraw> newest =
        SelectTrendDraws(TrendSourceRows(state, TrendRange::newest(50)), TrendRange::newest(50));
    ASSERT_EQ(newest.size(), 50u);
    EXPECT_EQ(newest.front().period, "1212-111");
    EXPECT_EQ(newest.back().period, "1213-040");
    // The 12-12 range is served wholly from the archive: all 21 stored draws.
    const TrendRange yesterday = TrendRange::onDay({2026, 12, 12});
    const std::vector<TrendDraw> day = SelectTrendDraws(TrendSourceRows(state, yesterday), yesterday);
    ASSERT_EQ(day.size(), 21u);
    EXPECT_EQ(day.front().period, "1212-100");
    EXPECT_EQ(day.back().period, "1212-120");
}

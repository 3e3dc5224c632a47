#include "archive/DrawArchive.h"

#include "app/TempDir.h"
#include "archive/ArchiveRecords.h"
#include "archive/Sqlite.h"
#include "draws/DrawSchedule.h"
#include "draws/SyntheticDraws.h"

#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zorvane;
using zorvane::testing::TempDirTest;

namespace {

// Synthetic draws for the given number of whole days from 2026-11-01 00:00; the span in seconds is
// computed in 64 bits.
std::vector<ArchivedDraw> madeUpDraws(int days, std::string_view source = kSourceVendor) {
    const std::int64_t from = TimeUtil::ToUnixSeconds({2026, 11, 1, 0, 0, 0});
    return ToArchivedDraws(SyntheticDrawsBetween(3, from, from + std::int64_t{days} * 86400),
                           source, "2026-12-13 09:00:00")
        .value();
}

// The draw time comes from the schedule, so two draws of one period differ only in digits and
// source.
ArchivedDraw drawOf(const std::string& longPeriod, const std::string& digits,
                    std::string_view source) {
    const PeriodParts period = ParsePeriod(longPeriod, 0).value();
    return {period, DigitsOfText(digits).value(), TimeUtil::FormatDateTime(DrawTimeOf(period)),
            std::string(source), "2026-12-13 09:00:00"};
}

// Runs one query on a fresh connection and returns the first column of its first row; a query
// yielding no row fails the expectation.
std::int64_t scalar(const std::filesystem::path& file, std::string_view sql) {
    sqlite::Database db = sqlite::Database::open(file, 1000).value();
    sqlite::Statement statement = sqlite::Statement::prepare(db, sql).value();
    EXPECT_EQ(statement.step(), sqlite::Statement::Step::Row);
    return statement.integer(0);
}

class DrawArchiveTest : public TempDirTest {
protected:
    std::filesystem::path file() const { return dir / "draws.db"; }
};

} // namespace

// The first archive is destroyed at the end of this block, so everything checked afterwards must
// be read back from the file.
TEST_F(DrawArchiveTest, DrawsComeBackAsStoredAfterReopening) {
    const std::vector<ArchivedDraw> draws = madeUpDraws(3);
    {
        DrawArchive archive = DrawArchive::open(file()).value();
        const StoreOutcome stored = archive.store(draws).value();
        EXPECT_EQ(stored.added, draws.size());
        EXPECT_TRUE(stored.conflicts.empty());
    }
    DrawArchive archive = DrawArchive::open(file()).value();
    EXPECT_EQ(archive.count().value(), static_cast<std::int64_t>(draws.size()));

    // newest gives the last 30 oldest first: newest[i] matches draws[size - 30 + i].
    const std::vector<ArchivedDraw> newest = archive.newest(30).value();
    ASSERT_EQ(newest.size(), 30u);
    for (std::size_t i = 0; i < newest.size(); ++i) {
        const ArchivedDraw& expected = draws[draws.size() - 30 + i];
        EXPECT_EQ(newest[i].period.longForm(), expected.period.longForm());
        EXPECT_EQ(newest[i].digits, expected.digits);
        EXPECT_EQ(newest[i].drawTime, expected.drawTime);
        EXPECT_EQ(newest[i].source, "vendor");
        EXPECT_EQ(newest[i].received, "2026-12-13 09:00:00");
    }
    // A day's range, in period order; the 24:00 draw belongs to the day that ends.
    const std::vector<ArchivedDraw> day =
        archive.between({2026, 11, 2, 1}, {2026, 11, 2, kDrawsPerDay}).value();
    // Serials 1 to kDrawsPerDay of 11-02 give 120 draws, the last one dated 11-03 00:00.
    ASSERT_EQ(day.size(), 120u);
    EXPECT_EQ(day.back().drawTime, "2026-11-03 00:00:00");
    // The file must be left in WAL journal mode.
    EXPECT_EQ(scalar(file(), "SELECT count(*) FROM pragma_journal_mode WHERE journal_mode = 'wal'"),
              1);
}

TEST_F(DrawArchiveTest, AStoredResultIsNeverReplacedAndADifferentOneIsKeptAsAConflict) {
    DrawArchive archive = DrawArchive::open(file()).value();
    ASSERT_TRUE(archive.store({drawOf("20261201050", "12345", kSourceHand)}));

    // The same digits from another source count as already stored, not as a conflict.
    const StoreOutcome same =
        archive.store({drawOf("20261201050", "12345", kSourceVendor)}).value();
    EXPECT_EQ(same.alreadyStored, 1u);
    EXPECT_TRUE(same.conflicts.empty());

    // Offered twice: reported both times, kept once.
    for (int time = 0; time < 2; ++time) {
        const StoreOutcome other =
            archive.store({drawOf("20261201050", "12346", kSourceVendor)}).value();
        EXPECT_EQ(other.added, 0u);
        ASSERT_EQ(other.conflicts.size(), 1u);
        EXPECT_EQ(DigitText(other.conflicts[0].stored), "12345");
        EXPECT_EQ(other.conflicts[0].storedSource, "hand");
        EXPECT_EQ(DigitText(other.conflicts[0].offered), "12346");
    }
    // The stored row is still the hand entry's 12345.
    const std::vector<ArchivedDraw> kept =
        archive.between({2026, 12, 1, 50}, {2026, 12, 1, 50}).value();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(DigitText(kept[0].digits), "12345");
    EXPECT_EQ(kept[0].source, "hand");
    const std::vector<DrawConflict> logged =
        archive.conflicts({2026, 12, 1, 1}, {2026, 12, 1, 120}).value();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].offeredSource, "vendor");
}

// A version 1 file is built by hand: a draws table with one row and user_version 1, but no
// conflicts table.
TEST_F(DrawArchiveTest, AnOlderSchemaIsMigratedWithItsDrawsAndANewerOneIsRefused) {
    {
        sqlite::Database db = sqlite::Database::open(file(), 1000).value();
        ASSERT_TRUE(db.execute("CREATE TABLE draws (period INTEGER PRIMARY KEY, digits TEXT NOT "
                               "NULL, draw_time TEXT NOT NULL, source TEXT NOT NULL, received "
                               "TEXT NOT NULL);"
                               "INSERT INTO draws VALUES (20261201050, '12345', "
                               "'2026-12-01 17:00:00', 'import', '2026-12-02 08:00:00');"
                               "PRAGMA user_version = 1;"));
    }
    {
        // Opening migrates the file in place and keeps the row stored under version 1.
        DrawArchive archive = DrawArchive::open(file()).value();
        EXPECT_EQ(archive.count().value(), 1);
        // The conflicts table of version 2 is there.
        EXPECT_EQ(
            archive.store({drawOf("20261201050", "99999", kSourceVendor)}).value().conflicts.size(),
            1u);
    }
    // After migration the file records the current schema version.
    EXPECT_EQ(scalar(file(), "PRAGMA user_version"), DrawArchive::kSchemaVersion);

    {
        sqlite::Database db = sqlite::Database::open(file(), 1000).value();
        // Any version above kSchemaVersion must make open fail with an error mentioning newer.
        ASSERT_TRUE(db.execute("PRAGMA user_version = 99"));
    }
    const Result<DrawArchive> newer = DrawArchive::open(file());
    ASSERT_FALSE(newer);
    EXPECT_NE(newer.error().find("newer"), std::string::npos) << newer.error();
}

TEST_F(DrawArchiveTest, AFileThatIsNotAnArchiveIsAnErrorNotACrash) {
    {
        std::FILE* out = std::fopen(file().c_str(), "w");
        std::fputs("this is a history file, not a database\n", out);
        std::fclose(out);
    }
    const Result<DrawArchive> opened = DrawArchive::open(file());
    ASSERT_FALSE(opened);
    // The error must contain the full path of the refused file.
    EXPECT_NE(opened.error().find(file().string()), std::string::npos) << opened.error();
}

// A child process imports in batches and is killed at points during the import; reopened, the
// archive holds whole batches only (no half-written draw), every draw committed before the import
// is still there, and the file is intact.
TEST_F(DrawArchiveTest, AnImportKilledHalfwayLeavesWholeBatchesAndKeepsWhatWasCommitted) {
    // Hand draws committed before the import; all of them must survive every kill.
    const std::vector<ArchivedDraw> before = madeUpDraws(2, kSourceHand);
    // These are 400 days of draws from 2020, far older than the hand draws, so the two sets never
    // share a period.
    const std::vector<ArchivedDraw> import = [] {
        const std::int64_t from = TimeUtil::ToUnixSeconds({2020, 1, 1, 0, 0, 0});
        return ToArchivedDraws(SyntheticDrawsBetween(5, from, from + 400LL * 86400), kSourceImport,
                               "2026-12-13 09:00:00")
            .value();
    }();
    // The import spans more than three batches, so the kill can land between commits.
    ASSERT_GT(import.size(), 3 * DrawArchive::kStoreBatch);

    // The delays kill the child at once, 2 ms or 20 ms after its first commit signal; the
    // directory is rebuilt so each round starts from a fresh file.
    for (const int delayMicros : {0, 2000, 20000}) {
        SCOPED_TRACE(delayMicros);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        ASSERT_TRUE(DrawArchive::open(file()).value().store(before));

        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        // The child writes through its own connection; the parent only waits, kills and inspects.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            Result<DrawArchive> archive = DrawArchive::open(file());
            // _exit skips atexit handlers and test teardown in the child; exit code 3 marks a
            // failed open.
            if (!archive)
                ::_exit(3);
            (void)archive.value().store(import, [&](std::size_t) {
                const char byte = 1; // a batch is committed: the next one is being written
                (void)::write(ready[1], &byte, 1);
            });
            ::_exit(0);
        }
        ::close(ready[1]);
        // read blocks until the first batch is committed; if the child exits without writing,
        // every write end is closed, so read returns 0 and the assertion fails instead of hanging.
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::usleep(static_cast<useconds_t>(delayMicros));
        ::kill(child, SIGKILL);
        // waitpid reaps the killed child before the file is reopened.
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(ready[0]);

        // Reopening must succeed after the kill.
        DrawArchive archive = DrawArchive::open(file()).value();
        EXPECT_EQ(scalar(file(), "SELECT count(*) FROM pragma_integrity_check WHERE "
                                 "integrity_check = 'ok'"),
                  1);
        const std::int64_t imported =
            scalar(file(), "SELECT count(*) FROM draws WHERE source = 'import'");
        // There is at least one batch, because the kill came after the first signal; unless every
        // draw made it, the count is a whole number of batches.
        EXPECT_GE(imported, static_cast<std::int64_t>(DrawArchive::kStoreBatch));
        if (imported != static_cast<std::int64_t>(import.size())) {
            EXPECT_EQ(imported % static_cast<std::int64_t>(DrawArchive::kStoreBatch), 0);
        }
        // The draws committed before the import are untouched.
        EXPECT_EQ(scalar(file(), "SELECT count(*) FROM draws WHERE source = 'hand'"),
                  static_cast<std::int64_t>(before.size()));
        // The first committed batch reads back whole.
        const std::vector<ArchivedDraw> first =
            archive.between(import.front().period, import[DrawArchive::kStoreBatch - 1].period)
                .value();
        // The first batch's period range reads back all kStoreBatch draws with their digits
        // intact.
        ASSERT_EQ(first.size(), DrawArchive::kStoreBatch);
        EXPECT_EQ(first.back().digits, import[DrawArchive::kStoreBatch - 1].digits);
    }
}

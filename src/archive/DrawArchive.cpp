/*
 * Keeps draws in an SQLite file. open sets WAL and full sync, then runs the schema steps the file
 * still lacks. store inserts each draw unless its period is already there. For an existing period
 * it reads the stored digits back: the same digits count as already stored, and different ones are
 * written to the conflicts table and reported. Readers map the numeric key back to period parts
 * and the digit text back to digits.
 */
#include "archive/DrawArchive.h"

#include <algorithm>
#include <array>

namespace zorvane {
namespace {

// Each step brings the schema from version (index) to version (index + 1), in a transaction of
// its own with the new version number.
constexpr std::array<std::string_view, DrawArchive::kSchemaVersion> kMigrations = {
    // 1: the draws.
    "CREATE TABLE draws ("
    " period INTEGER PRIMARY KEY,"
    " digits TEXT NOT NULL CHECK (length(digits) = 5 AND digits NOT GLOB '*[^0-9]*'),"
    " draw_time TEXT NOT NULL,"
    " source TEXT NOT NULL,"
    " received TEXT NOT NULL);"
    "PRAGMA user_version = 1;",
    // 2: different results offered for stored periods, each kept once.
    "CREATE TABLE conflicts ("
    " period INTEGER NOT NULL,"
    " offered_digits TEXT NOT NULL,"
    " offered_time TEXT NOT NULL,"
    " offered_source TEXT NOT NULL,"
    " received TEXT NOT NULL,"
    " PRIMARY KEY (period, offered_digits));"
    "PRAGMA user_version = 2;",
};

// DO NOTHING leaves an existing period untouched. store then tells added from existing by the
// change count (1 or 0).
constexpr std::string_view kInsertDraw =
    "INSERT INTO draws (period, digits, draw_time, source, received) VALUES (?1, ?2, ?3, ?4, ?5)"
    " ON CONFLICT (period) DO NOTHING";
// Reads back what a conflicting insert found, to compare the digits and report the stored source.
constexpr std::string_view kStoredDraw = "SELECT digits, source FROM draws WHERE period = ?1";
// Conflicts are keyed by (period, offered_digits), so the same different result offered again
// keeps only its first time, source and received.
constexpr std::string_view kInsertConflict =
    "INSERT INTO conflicts (period, offered_digits, offered_time, offered_source, received)"
    " VALUES (?1, ?2, ?3, ?4, ?5) ON CONFLICT DO NOTHING";

} // namespace

// "12345" gives 1 2 3 4 5. "1234" (wrong length) and "12a45" (not a digit) give nothing.
std::optional<Digits> DigitsOfText(std::string_view text) {
    if (text.size() != 5)
        return std::nullopt;
    Digits digits{};
    for (std::size_t m = 0; m < 5; ++m) {
        if (text[m] < '0' || text[m] > '9')
            return std::nullopt;
        digits[m] = static_cast<std::uint8_t>(text[m] - '0');
    }
    return digits;
}

namespace {

// Inverse of the key layout: 20201211057 splits into 2020 (key / 10^7), 12 (key / 10^5 % 100), 11
// (key / 1000 % 100) and 57 (key % 1000). Must stay in step with PeriodNumber.
PeriodParts periodOfKey(std::int64_t key) {
    return {static_cast<int>(key / 10'000'000), static_cast<int>(key / 100'000 % 100),
            static_cast<int>(key / 1000 % 100), static_cast<int>(key % 1000)};
}

} // namespace

std::int64_t ArchiveKey(const PeriodParts& p) {
    return PeriodNumber(p);
}

std::string DigitText(const Digits& digits) {
    std::string text(5, '0');
    for (std::size_t m = 0; m < 5; ++m)
        text[m] = static_cast<char>('0' + digits[m]);
    return text;
}

Result<DrawArchive> DrawArchive::open(const std::filesystem::path& file, int busyTimeoutMs) {
    Result<sqlite::Database> db = sqlite::Database::open(file, busyTimeoutMs);
    if (!db)
        return Error{db.error()};
    DrawArchive archive(file, std::move(db).value());
    // WAL lets readers go on while a writer commits; FULL makes every commit durable.
    for (std::string_view pragma : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL"})
        if (Status set = archive.m_db.execute(pragma); !set)
            return Error{file.string() + ": " + set.error()};
    if (Status migrated = archive.migrate(); !migrated)
        return Error{file.string() + ": " + migrated.error()};
    return archive;
}

Status DrawArchive::migrate() {
    Result<sqlite::Statement> version = sqlite::Statement::prepare(m_db, "PRAGMA user_version");
    if (!version)
        return Error{version.error()};
    // user_version is 0 for a new file, so every schema step runs.
    if (version.value().step() != sqlite::Statement::Step::Row)
        return Error{m_db.lastError()};
    const std::int64_t current = version.value().integer(0);
    if (current > kSchemaVersion)
        return Error{"archive schema version " + std::to_string(current) +
                     " is newer than this program's (" + std::to_string(kSchemaVersion) + ")"};
    // Each step commits on its own. If step 2 fails, step 1's version stays committed and the next
    // open resumes at step 2. Example: a file at version 1 runs only kMigrations[1], the conflicts
    // table.
    for (std::int64_t step = current; step < kSchemaVersion; ++step) {
        sqlite::Transaction transaction(m_db);
        if (!transaction.begun())
            return transaction.begun();
        if (Status done = m_db.execute(kMigrations[static_cast<std::size_t>(step)]); !done)
            return Error{"schema step " + std::to_string(step + 1) + ": " + done.error()};
        if (Status committed = transaction.commit(); !committed)
            return committed;
    }
    return {};
}

Result<StoreOutcome>
DrawArchive::store(const std::vector<ArchivedDraw>& draws,
                   const std::function<void(std::size_t done)>& batchCommitted) {
    // All three statements are prepared once and rebound for every draw. If any fails to prepare,
    // nothing is written.
    Result<sqlite::Statement> insert = sqlite::Statement::prepare(m_db, kInsertDraw);
    Result<sqlite::Statement> stored = sqlite::Statement::prepare(m_db, kStoredDraw);
    Result<sqlite::Statement> conflict = sqlite::Statement::prepare(m_db, kInsertConflict);
    for (const auto* prepared : {&insert, &stored, &conflict})
        if (!*prepared)
            return Error{prepared->error()};

    StoreOutcome outcome;
    // 25,000 draws make batches 0-9999, 10000-19999 and 20000-24999, and batchCommitted hears
    // 10000, 20000 and 25000.
    for (std::size_t start = 0; start < draws.size(); start += kStoreBatch) {
        const std::size_t end = std::min(draws.size(), start + kStoreBatch);
        sqlite::Transaction transaction(m_db);
        if (!transaction.begun())
            return Error{"archive busy or not writable: " + transaction.begun().error()};
        // Counts go into a per-batch outcome and are merged only after the commit, so an error
        // return never reports draws whose batch was not committed.
        StoreOutcome batch;
        for (std::size_t i = start; i < end; ++i) {
            const ArchivedDraw& draw = draws[i];
            const std::int64_t key = ArchiveKey(draw.period);
            const std::string digits = DigitText(draw.digits);
            // Both statements take the draw as (period, digits, time, source, received).
            auto runWithDraw = [&](sqlite::Statement& statement) {
                statement.bind(1, key);
                statement.bind(2, digits);
                statement.bind(3, draw.drawTime);
                statement.bind(4, draw.source);
                statement.bind(5, draw.received);
                const sqlite::Statement::Step step = statement.step();
                // Resetting after each step lets the same statement be bound again for the next
                // draw.
                statement.reset();
                return step;
            };
            const sqlite::Statement::Step inserted = runWithDraw(insert.value());
            if (inserted != sqlite::Statement::Step::Done)
                return Error{"storing " + draw.period.longForm() + ": " + m_db.lastError()};
            // One changed row means the period was new. Zero means DO NOTHING hit an existing
            // period.
            if (m_db.changes() == 1) {
                ++batch.added;
                continue;
            }
            sqlite::Statement& old = stored.value();
            old.bind(1, key);
            // The insert only skips when the period exists, so a missing row here means the read
            // itself failed.
            if (old.step() != sqlite::Statement::Step::Row) {
                old.reset();
                return Error{"reading " + draw.period.longForm() + ": " + m_db.lastError()};
            }
            const std::string oldDigits = old.text(0);
            const std::string oldSource = old.text(1);
            old.reset();
            // Equal digits count as already stored even when the source or time differ.
            if (oldDigits == digits) {
                ++batch.alreadyStored;
                continue;
            }
            // DO NOTHING still finishes with Done, so an offer already kept in the table is
            // reported again in the outcome.
            if (runWithDraw(conflict.value()) != sqlite::Statement::Step::Done)
                return Error{"keeping the conflict of " + draw.period.longForm() + ": " +
                             m_db.lastError()};
            // Stored digits that do not decode become all zeros rather than failing the store.
            batch.conflicts.push_back({draw.period, DigitsOfText(oldDigits).value_or(Digits{}),
                                       oldSource, draw.digits, draw.source, draw.drawTime,
                                       draw.received});
        }
        if (Status committed = transaction.commit(); !committed)
            return Error{"committing draws: " + committed.error()};
        outcome.added += batch.added;
        outcome.alreadyStored += batch.alreadyStored;
        outcome.conflicts.insert(outcome.conflicts.end(), batch.conflicts.begin(),
                                 batch.conflicts.end());
        if (batchCommitted)
            batchCommitted(end);
    }
    return outcome;
}

// Both parameters are always bound. The SQL must select period, digits, draw_time, source and
// received in that order.
Result<std::vector<ArchivedDraw>> DrawArchive::query(std::string_view sql, std::int64_t a,
                                                     std::int64_t b) {
    Result<sqlite::Statement> select = sqlite::Statement::prepare(m_db, sql);
    if (!select)
        return Error{select.error()};
    sqlite::Statement& rows = select.value();
    rows.bind(1, a);
    rows.bind(2, b);
    std::vector<ArchivedDraw> draws;
    // A failed step returns the error and drops the rows read so far.
    for (;;) {
        const sqlite::Statement::Step step = rows.step();
        if (step == sqlite::Statement::Step::Done)
            return draws;
        if (step == sqlite::Statement::Step::Failed)
            return Error{m_db.lastError()};
        ArchivedDraw draw;
        draw.period = periodOfKey(rows.integer(0));
        draw.digits = DigitsOfText(rows.text(1)).value_or(Digits{}); // the schema checks them
        draw.drawTime = rows.text(2);
        draw.source = rows.text(3);
        draw.received = rows.text(4);
        draws.push_back(std::move(draw));
    }
}

// Descending order with LIMIT picks the newest, and the reverse makes them oldest first. Asking
// for 3 when periods 1-10 are stored reads 10, 9, 8 and returns 8, 9, 10.
Result<std::vector<ArchivedDraw>> DrawArchive::newest(int count) {
    Result<std::vector<ArchivedDraw>> draws =
        query("SELECT period, digits, draw_time, source, received FROM draws"
              " ORDER BY period DESC LIMIT ?1 OFFSET ?2",
              count, 0);
    if (draws)
        std::reverse(draws.value().begin(), draws.value().end());
    return draws;
}

// BETWEEN includes both ends. A first key above the last gives an empty list.
Result<std::vector<ArchivedDraw>> DrawArchive::between(const PeriodParts& first,
                                                       const PeriodParts& last) {
    return query("SELECT period, digits, draw_time, source, received FROM draws"
                 " WHERE period BETWEEN ?1 AND ?2 ORDER BY period",
                 ArchiveKey(first), ArchiveKey(last));
}

Result<std::vector<DrawConflict>> DrawArchive::conflicts(const PeriodParts& first,
                                                         const PeriodParts& last) {
    // The join adds the stored digits and source to each offer. Rows come by period, then by when
    // the offer arrived.
    Result<sqlite::Statement> select = sqlite::Statement::prepare(
        m_db, "SELECT c.period, d.digits, d.source, c.offered_digits, c.offered_source,"
              " c.offered_time, c.received FROM conflicts c JOIN draws d USING (period)"
              " WHERE c.period BETWEEN ?1 AND ?2 ORDER BY c.period, c.received");
    if (!select)
        return Error{select.error()};
    sqlite::Statement& rows = select.value();
    rows.bind(1, ArchiveKey(first));
    rows.bind(2, ArchiveKey(last));
    std::vector<DrawConflict> found;
    for (;;) {
        const sqlite::Statement::Step step = rows.step();
        if (step == sqlite::Statement::Step::Done)
            return found;
        if (step == sqlite::Statement::Step::Failed)
            return Error{m_db.lastError()};
        found.push_back({periodOfKey(rows.integer(0)),
                         DigitsOfText(rows.text(1)).value_or(Digits{}), rows.text(2),
                         DigitsOfText(rows.text(3)).value_or(Digits{}), rows.text(4), rows.text(5),
                         rows.text(6)});
    }
}

Result<std::int64_t> DrawArchive::count() {
    Result<sqlite::Statement> select =
        sqlite::Statement::prepare(m_db, "SELECT count(*) FROM draws");
    if (!select)
        return Error{select.error()};
    if (select.value().step() != sqlite::Statement::Step::Row)
        return Error{m_db.lastError()};
    return select.value().integer(0);
}

} // namespace zorvane

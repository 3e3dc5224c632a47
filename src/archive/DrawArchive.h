#pragma once

// The draw archive: every draw the program has seen, kept in an SQLite file in the data folder
// so that the history outlives the process. One row per draw, keyed by its long-form period
// (20201211057 as a number), with the five digits, the draw time, the source it came from and
// when it was stored. A period once stored keeps its result: a different result offered later is
// not written over it but kept in the conflicts table, and reported to the caller.
//
// The file runs in WAL mode; every write is a transaction (large stores are split into batches
// of kStoreBatch draws, each committed on its own, so a crash loses at most the batch in flight
// and never leaves half a draw). The schema carries a version (PRAGMA user_version) and is
// brought up to date step by step when opened; a file of a newer version is refused.
//
// One DrawArchive is one connection and belongs to one thread at a time; a worker that needs the
// archive opens its own (SQLite serialises the writers of one file).

#include "archive/Sqlite.h"
#include "draws/DigitOrder.h"
#include "draws/DrawStore.h"
#include "draws/Period.h"
#include "platform/Result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zorvane {

// Where a draw came from.
inline constexpr std::string_view kSourceVendor = kVendorSourceName;
inline constexpr std::string_view kSourceResultsPage = kResultsPageSourceName;
inline constexpr std::string_view kSourceImport = "import";
inline constexpr std::string_view kSourceHand = "hand"; // entered by hand

inline constexpr std::string_view kArchiveFileName = "draws.db";

struct ArchivedDraw {
    PeriodParts period;
    Digits digits{};
    std::string drawTime; // 2020-12-11 10:00:00
    std::string source;
    std::string received; // when it was stored, same form
};

// A stored draw and the different result offered for it later.
struct DrawConflict {
    PeriodParts period;
    Digits stored{};
    std::string storedSource;
    Digits offered{};
    std::string offeredSource;
    std::string offeredTime;
    std::string received; // when the different result was offered
};

struct StoreOutcome {
    std::size_t added = 0;
    std::size_t alreadyStored = 0; // the same result was there
    std::vector<DrawConflict> conflicts;
};

// The long-form period as a number, the archive's key: 20201211057.
std::int64_t ArchiveKey(const PeriodParts& period);
// "12345" for the digits 1 2 3 4 5, and back (nothing unless five digits 0-9).
std::string DigitText(const Digits& digits);
std::optional<Digits> DigitsOfText(std::string_view text);

class DrawArchive {
public:
    static constexpr int kSchemaVersion = 2;
    static constexpr std::size_t kStoreBatch = 10'000;

    // Opens or creates the archive file and brings its schema up to date.
    static Result<DrawArchive> open(const std::filesystem::path& file, int busyTimeoutMs = 5000);

    const std::filesystem::path& file() const { return m_file; }

    // Stores the draws in order. `batchCommitted`, when given, hears the number of draws done after
    // each committed batch. A failure names the cause; batches committed before it stay.
    Result<StoreOutcome> store(const std::vector<ArchivedDraw>& draws,
                               const std::function<void(std::size_t done)>& batchCommitted = {});

    // The newest `count` draws, oldest first.
    Result<std::vector<ArchivedDraw>> newest(int count);
    // The draws from `first` to `last` (both included), oldest first.
    Result<std::vector<ArchivedDraw>> between(const PeriodParts& first, const PeriodParts& last);
    Result<std::vector<DrawConflict>> conflicts(const PeriodParts& first, const PeriodParts& last);
    Result<std::int64_t> count();

private:
    DrawArchive(std::filesystem::path file, sqlite::Database db)
        : m_file(std::move(file)), m_db(std::move(db)) {}
    Status migrate();
    Result<std::vector<ArchivedDraw>> query(std::string_view sql, std::int64_t a, std::int64_t b);

    std::filesystem::path m_file;
    sqlite::Database m_db;
};

} // namespace zorvane

#pragma once

// The draw archive in the program: where its file lies, the owner's connection in AppState, the
// storing of every draw that enters the history, the draws a start on stored draws builds from,
// and the history tools (import, export, entry by hand, integrity check) that the command line
// and the window offer.
//
// Threads: OpenDrawArchive and StoreEnteredDraws run on the owner thread and use the owner's
// connection (AppState::archive). Every other function opens a connection of its own for the
// call, so a worker may run it while the owner goes on (SQLite serialises the writers; a large
// import commits in batches, so an owner's write waits at most for one batch).

#include "app/AppState.h"
#include "archive/DrawArchive.h"
#include "archive/IntegrityCheck.h"
#include "draws/trend/TrendRange.h"
#include "platform/Result.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zorvane {

// Draws a start on stored draws builds its tables from.
inline constexpr int kStoredStartDraws = 1000;

std::filesystem::path ArchivePath(const AppConfig& config);

// Opens (or creates) the archive of the data folder as the owner's connection. On failure the
// program goes on without an archive; the error says why.
Status OpenDrawArchive(AppState& state);

// Stores the complete rows that entered the draw list (oldest first) in one transaction.
// Returns what the user must be told: the conflicts with stored draws, or why storing failed;
// "" when all is well or there is no archive. Owner thread.
std::string StoreEnteredDraws(AppState& state, const std::vector<HistoryRow>& rows,
                              const std::string& source);

// Draws missed while the program was closed, fetched after the initial load: stored, with a
// notice of how many (and of any conflicts). Owner thread.
std::string StoreMissedDraws(AppState& state, const std::vector<LoadedDraw>& draws,
                             const std::string& source);

// The rows the trend chart chooses its draws from, newest first like DrawStore::historyList:
// the stored draws of the range (so the chart reaches past the draws loaded at start-up), then
// the draw list's rows newer than the newest of them. Only the draw list without an archive or
// when it cannot be read. Owner thread.
std::vector<HistoryRow> TrendSourceRows(AppState& state, const TrendRange& range);

// The newest stored draws, oldest first; none when the archive cannot be read.
std::vector<LoadedDraw> StoredDrawsForStart(const std::filesystem::path& archive, int count);

// "第 20201211057 期：存档 1,2,3,4,5（vendor），新结果 1,2,3,4,6（hand）" lines under a title.
std::string ConflictNotice(const std::vector<DrawConflict>& conflicts);
// How a store went: added, already there, conflicts.
std::string StoreSummary(const StoreOutcome& outcome);

struct ImportReport {
    std::size_t read = 0; // draws in the file
    StoreOutcome stored;
};
// A history file or CSV (by its name, DrawFiles.h) into the archive. The whole file is checked
// before anything is stored; `progress` hears the draws stored after each committed batch.
Result<ImportReport>
ImportDrawFile(const std::filesystem::path& archive, const std::filesystem::path& file,
               const DateTime& now,
               const std::function<void(std::size_t, std::size_t)>& progress = {});

// The stored draws of the days `firstDay` to `lastDay` into a history file or CSV (by its name),
// written atomically. Returns the number of draws written.
Result<std::size_t> ExportDrawRange(const std::filesystem::path& archive, const DateTime& firstDay,
                                    const DateTime& lastDay, const std::filesystem::path& file);

// A draw entered by hand (HandEntry.h), stored unless its period holds a different result,
// which then shows as a conflict.
Result<StoreOutcome> EnterDrawByHand(const std::filesystem::path& archive, std::string_view period,
                                     std::string_view digits, std::string_view time,
                                     const DateTime& now);

struct CheckReport {
    IntegrityReport integrity;
    std::vector<DrawConflict> conflicts; // the archive's, in the range
    std::string text;                    // both, readable
};
// The archive over the days, or (with `file`) a history file or CSV read as it stands.
Result<CheckReport> CheckDrawRange(const std::filesystem::path& archive,
                                   const std::optional<std::filesystem::path>& file,
                                   const DateTime& firstDay, const DateTime& lastDay,
                                   const DateTime& now);

// "YYYY-MM-DD" of a day; nothing when it is not one.
std::optional<DateTime> ParseDay(std::string_view text);

} // namespace zorvane

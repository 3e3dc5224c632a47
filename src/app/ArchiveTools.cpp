/*
 * Connects the program's draw data to a persistent draw archive. Functions taking AppState use the
 * owner's connection in state.archive, which OpenDrawArchive sets. When that connection is absent
 * they quietly do nothing or fall back to the live draw list. Functions taking a path open a
 * DrawArchive of their own for each call. Day ranges become period ranges running from draw 1 to
 * kDrawsPerDay of each day, through firstOf and lastOf. Store results come back to the user as
 * text built by ConflictNotice and StoreSummary.
 */
#include "app/ArchiveTools.h"

#include "archive/ArchiveRecords.h"
#include "archive/DrawFiles.h"
#include "archive/HandEntry.h"
#include "platform/AtomicFile.h"

namespace zorvane {
namespace {

// The period of a day's first draw. Together with lastOf it brackets a whole day, so between()
// covers the first and last day inclusively.
PeriodParts firstOf(const DateTime& day) {
    return {day.year, day.month, day.day, 1};
}

// Uses kDrawsPerDay as the draw number of a day's last period.
PeriodParts lastOf(const DateTime& day) {
    return {day.year, day.month, day.day, kDrawsPerDay};
}

// Turns a source constant into the name shown in conflict lines. A source matching none of the
// four constants is shown as its raw text.
std::string sourceName(const std::string& source) {
    if (source == kSourceHand)
        return "手工录入";
    if (source == kSourceVendor)
        return "数据服务";
    if (source == kSourceResultsPage)
        return "开奖网页";
    if (source == kSourceImport)
        return "导入";
    return source;
}

} // namespace

std::filesystem::path ArchivePath(const AppConfig& config) {
    return config.dataDir / std::string(kArchiveFileName);
}

// On failure state.archive is left untouched and the error text is returned, so the owner can
// decide to go on without the archive.
Status OpenDrawArchive(AppState& state) {
    Result<DrawArchive> archive = DrawArchive::open(ArchivePath(state.appConfig));
    if (!archive)
        return Error{"开奖存档无法打开：" + archive.error()};
    state.archive.emplace(std::move(archive).value());
    return {};
}

std::string StoreEnteredDraws(AppState& state, const std::vector<HistoryRow>& rows,
                              const std::string& source) {
    if (!state.archive)
        return {};
    // Every row gets the same source and the current time, formatted once, so one batch shares one
    // stamp.
    const std::vector<ArchivedDraw> draws =
        ArchivedFromRows(rows, source, TimeUtil::FormatDateTime(state.timeUtil.now()));
    Result<StoreOutcome> stored = state.archive->store(draws);
    if (!stored)
        return "开奖存档写入失败：" + stored.error();
    // Only conflicts are reported here. Added and already-stored counts stay silent, unlike
    // StoreMissedDraws.
    return ConflictNotice(stored.value().conflicts);
}

std::vector<HistoryRow> TrendSourceRows(AppState& state, const TrendRange& range) {
    std::vector<HistoryRow> live = state.draws.historyList();
    if (!state.archive)
        return live;
    // A Day range asks for that day's periods 1 to kDrawsPerDay. Any other kind asks for the
    // newest range.count stored draws.
    Result<std::vector<ArchivedDraw>> stored =
        range.kind == TrendRange::Kind::Day
            ? state.archive->between(firstOf(range.day), lastOf(range.day))
            : state.archive->newest(range.count);
    // A read error or an empty result falls back to the live list as it stands.
    if (!stored || stored.value().empty())
        return live;
    // Draw times order the draws across days ("YYYY-MM-DD HH:MM:SS" compares as text).
    const std::string& newestStored = stored.value().back().drawTime;
    std::vector<HistoryRow> rows;
    // live is newest first, so the kept rows stay newest first ahead of the archive part. Pending
    // rows are dropped. For example, if the newest stored time ends at 10:00:00, same-day live
    // rows at 10:20:00 and 10:10:00 come first and a row at 10:00:00 is left to the archive. For a
    // Day range, rows of later days also pass this test.
    for (HistoryRow& row : live)
        if (!row.pending() && row.drawTime > newestStored)
            rows.push_back(std::move(row));
    // Appended after the live rows so the combined list keeps its newest-first order.
    std::vector<HistoryRow> archived = ToHistoryRowsNewestFirst(stored.value());
    rows.insert(rows.end(), std::make_move_iterator(archived.begin()),
                std::make_move_iterator(archived.end()));
    return rows;
}

std::string StoreMissedDraws(AppState& state, const std::vector<LoadedDraw>& draws,
                             const std::string& source) {
    if (!state.archive)
        return {};
    const std::string now = TimeUtil::FormatDateTime(state.timeUtil.now());
    std::vector<ArchivedDraw> archived;
    // A draw that ToArchivedDraw rejects is skipped without a message. The rest are still stored
    // in one call.
    for (const LoadedDraw& draw : draws)
        if (Result<ArchivedDraw> one = ToArchivedDraw(draw, source, now))
            archived.push_back(std::move(one).value());
    Result<StoreOutcome> stored = state.archive->store(archived);
    if (!stored)
        return "开奖存档写入失败：" + stored.error();
    std::string text;
    // The count line appears only when something new was stored. Conflicts follow on their own
    // line, so the result is "" when nothing was added and nothing conflicts.
    if (stored.value().added > 0)
        text = "开奖存档：补存程序关闭期间的 " + std::to_string(stored.value().added) + " 期开奖";
    const std::string conflicts = ConflictNotice(stored.value().conflicts);
    if (!conflicts.empty())
        text += (text.empty() ? "" : "\n") + conflicts;
    return text;
}

// Checks that the file exists before opening it, so a start without an archive returns no draws
// instead of going through DrawArchive::open. Any open or read failure also yields an empty list.
std::vector<LoadedDraw> StoredDrawsForStart(const std::filesystem::path& archive, int count) {
    if (!std::filesystem::exists(archive))
        return {};
    Result<DrawArchive> opened = DrawArchive::open(archive);
    if (!opened)
        return {};
    Result<std::vector<ArchivedDraw>> newest = opened.value().newest(count);
    return newest ? ToLoadedDraws(newest.value()) : std::vector<LoadedDraw>{};
}

// Builds a title with the conflict count, then one line per conflict. Each line gives the period's
// long form, the stored digits with their source and the offered digits with theirs.
std::string ConflictNotice(const std::vector<DrawConflict>& conflicts) {
    if (conflicts.empty())
        return {};
    std::string text = "开奖结果冲突：" + std::to_string(conflicts.size()) +
                       " 期的新结果与存档不同，存档保留原结果：";
    for (const DrawConflict& c : conflicts)
        text += "\n第 " + c.period.longForm() + " 期：存档 " + JoinedDigits(c.stored) + "（" +
                sourceName(c.storedSource) + "），新结果 " + JoinedDigits(c.offered) + "（" +
                sourceName(c.offeredSource) + "）";
    return text;
}

// For example, added 3, alreadyStored 2 and one conflict give the three counts on one line, then
// the full conflict notice below it.
std::string StoreSummary(const StoreOutcome& outcome) {
    std::string text = "新存入 " + std::to_string(outcome.added) + " 期，已存有相同结果 " +
                       std::to_string(outcome.alreadyStored) + " 期，冲突 " +
                       std::to_string(outcome.conflicts.size()) + " 期";
    if (!outcome.conflicts.empty())
        text += "\n" + ConflictNotice(outcome.conflicts);
    return text;
}

Result<ImportReport> ImportDrawFile(const std::filesystem::path& archive,
                                    const std::filesystem::path& file, const DateTime& now,
                                    const std::function<void(std::size_t, std::size_t)>& progress) {
    // The whole file is read and converted before the archive is opened. A bad draw anywhere fails
    // the import, with the file name in front of the message, and nothing is stored.
    Result<std::vector<LoadedDraw>> read = ReadDrawFile(file, now);
    if (!read)
        return Error{read.error()};
    Result<std::vector<ArchivedDraw>> draws =
        ToArchivedDraws(read.value(), kSourceImport, TimeUtil::FormatDateTime(now));
    if (!draws)
        return Error{file.string() + ": " + draws.error()};
    Result<DrawArchive> opened = DrawArchive::open(archive);
    if (!opened)
        return Error{opened.error()};
    // total counts the converted draws. It is both the progress denominator and
    // ImportReport::read.
    const std::size_t total = draws.value().size();
    // store() reports how many draws are done. The lambda adds the fixed total and skips the call
    // when no progress callback was given.
    Result<StoreOutcome> stored = opened.value().store(draws.value(), [&](std::size_t done) {
        if (progress)
            progress(done, total);
    });
    if (!stored)
        return Error{stored.error()};
    return ImportReport{total, std::move(stored).value()};
}

// Spans period 1 of firstDay to period kDrawsPerDay of lastDay. The output format comes from the
// file's name, and the returned count is the number of draws read from the archive.
Result<std::size_t> ExportDrawRange(const std::filesystem::path& archive, const DateTime& firstDay,
                                    const DateTime& lastDay, const std::filesystem::path& file) {
    Result<DrawArchive> opened = DrawArchive::open(archive);
    if (!opened)
        return Error{opened.error()};
    Result<std::vector<ArchivedDraw>> draws =
        opened.value().between(firstOf(firstDay), lastOf(lastDay));
    if (!draws)
        return Error{draws.error()};
    Result<std::string> text = FormatDrawFile(draws.value(), DrawFileFormatOf(file));
    if (!text)
        return Error{text.error()};
    if (Status written = writeFileAtomically(file, text.value()); !written)
        return Error{written.error()};
    return draws.value().size();
}

Result<StoreOutcome> EnterDrawByHand(const std::filesystem::path& archive, std::string_view period,
                                     std::string_view digits, std::string_view time,
                                     const DateTime& now) {
    // The entry is validated before the archive is opened, so bad input never touches the file. A
    // period holding a different result comes back as a conflict inside the StoreOutcome, not as
    // an error.
    Result<ArchivedDraw> draw = CheckHandEntry(period, digits, time, now);
    if (!draw)
        return Error{draw.error()};
    Result<DrawArchive> opened = DrawArchive::open(archive);
    if (!opened)
        return Error{opened.error()};
    return opened.value().store({draw.value()});
}

Result<CheckReport> CheckDrawRange(const std::filesystem::path& archive,
                                   const std::optional<std::filesystem::path>& file,
                                   const DateTime& firstDay, const DateTime& lastDay,
                                   const DateTime& now) {
    CheckReport report;
    std::vector<CheckedDraw> draws;
    if (file) {
        Result<std::string> text = readWholeFile(*file);
        if (!text)
            return Error{text.error()};
        // A file is checked as it stands, and its text is parsed with firstDay.year. No archive is
        // opened on this path, so report.conflicts stays empty.
        draws = CheckedDrawsOfText(text.value(), firstDay.year);
    } else {
        Result<DrawArchive> opened = DrawArchive::open(archive);
        if (!opened)
            return Error{opened.error()};
        Result<std::vector<ArchivedDraw>> stored =
            opened.value().between(firstOf(firstDay), lastOf(lastDay));
        if (!stored)
            return Error{stored.error()};
        draws = CheckedDrawsOfArchive(stored.value());
        // Conflicts are looked up over the same period span as the stored draws.
        Result<std::vector<DrawConflict>> conflicts =
            opened.value().conflicts(firstOf(firstDay), lastOf(lastDay));
        if (!conflicts)
            return Error{conflicts.error()};
        report.conflicts = std::move(conflicts).value();
    }
    // The integrity check gets the day bounds and the current time as Unix seconds.
    report.integrity = CheckIntegrity(draws, firstDay, lastDay, TimeUtil::ToUnixSeconds(now));
    report.text = FormatIntegrityReport(report.integrity);
    // The conflicts line, or its "none" form, is added only when the archive was checked.
    if (!file)
        report.text += report.conflicts.empty() ? std::string("存档冲突：无\n")
                                                : ConflictNotice(report.conflicts) + "\n";
    return report;
}

std::optional<DateTime> ParseDay(std::string_view text) {
    // Only a bare ten-character "YYYY-MM-DD" reaches ParseDateTime. A full date-time text is
    // refused here.
    if (text.size() != 10)
        return std::nullopt;
    return TimeUtil::ParseDateTime(text);
}

} // namespace zorvane

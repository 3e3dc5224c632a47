/*
 * Converts draws between the program's display forms (LoadedDraw, HistoryRow) and the archive's
 * ArchivedDraw. Into the archive, ToArchivedDraw parses the time first, then the period, then the
 * digits, and stops at the first of these that fails. ToArchivedDraws passes that first failure
 * on, while ArchivedFromRows drops rows that fail without a word. Out of the archive, the digits
 * are written back as comma-joined or one-character texts, and the periods in display form.
 */
#include "archive/ArchiveRecords.h"

#include "draws/DrawSchedule.h"

namespace zorvane {

Result<ArchivedDraw> ToArchivedDraw(const LoadedDraw& draw, std::string_view source,
                                    std::string_view received) {
    const std::optional<DateTime> time = TimeUtil::ParseDateTime(draw.drawTime);
    if (!time)
        return Error{"draw " + draw.period + ": the time \"" + draw.drawTime + "\" does not parse"};
    // The time has to parse first because the period's year comes from its draw date, not the
    // calendar date of the stamp, so a draw stamped just after midnight still gets its period's
    // year.
    const std::optional<PeriodParts> period = ParsePeriod(draw.period, DrawDateOf(*time).year);
    if (!period)
        return Error{"draw " + draw.period + ": not a period"};
    const std::optional<Digits> digits = ParseDrawNumbers(draw.numbers);
    if (!digits)
        return Error{"draw " + draw.period + ": the digits \"" + draw.numbers +
                     "\" are not five digits 0-9"};
    return ArchivedDraw{*period, *digits, TimeUtil::FormatDateTime(*time), std::string(source),
                        std::string(received)};
}

Result<std::vector<ArchivedDraw>> ToArchivedDraws(const std::vector<LoadedDraw>& draws,
                                                  std::string_view source,
                                                  std::string_view received) {
    std::vector<ArchivedDraw> out;
    out.reserve(draws.size());
    for (const LoadedDraw& draw : draws) {
        Result<ArchivedDraw> archived = ToArchivedDraw(draw, source, received);
        // One bad draw discards everything converted so far; the caller never gets a partial list.
        if (!archived)
            return Error{archived.error()};
        out.push_back(std::move(archived).value());
    }
    return out;
}

std::vector<ArchivedDraw> ArchivedFromRows(const std::vector<HistoryRow>& rows,
                                           std::string_view source, std::string_view received) {
    std::vector<ArchivedDraw> out;
    out.reserve(rows.size());
    for (const HistoryRow& row : rows) {
        if (row.pending())
            continue;
        std::string numbers;
        // Rebuilds the "1,2,3,4,5" text that ParseDrawNumbers reads, so rows are checked by the
        // same rules as loaded draws.
        for (const std::string& d : row.digits)
            numbers += (numbers.empty() ? "" : ",") + d;
        // A row that fails to convert is skipped silently, unlike ToArchivedDraws, which fails as
        // a whole.
        if (Result<ArchivedDraw> archived =
                ToArchivedDraw({row.period, numbers, row.drawTime}, source, received))
            out.push_back(std::move(archived).value());
    }
    return out;
}

std::string JoinedDigits(const Digits& digits) {
    // Digit m goes to index 2m of the template: the digits 1 2 3 4 5 fill indexes 0, 2, 4, 6 and
    // 8, giving "1,2,3,4,5". Each digit is taken to be 0-9.
    std::string text = "0,0,0,0,0";
    for (std::size_t m = 0; m < 5; ++m)
        text[m * 2] = static_cast<char>('0' + digits[m]);
    return text;
}

LoadedDraw ToLoadedDraw(const ArchivedDraw& draw) {
    return {draw.period.display(), JoinedDigits(draw.digits), draw.drawTime};
}

std::vector<LoadedDraw> ToLoadedDraws(const std::vector<ArchivedDraw>& draws) {
    std::vector<LoadedDraw> out;
    out.reserve(draws.size());
    for (const ArchivedDraw& draw : draws)
        out.push_back(ToLoadedDraw(draw));
    return out;
}

std::vector<HistoryRow> ToHistoryRowsNewestFirst(const std::vector<ArchivedDraw>& oldestFirst) {
    std::vector<HistoryRow> rows;
    rows.reserve(oldestFirst.size());
    // Walking in reverse turns the oldest-first input into newest-first rows. Each digit becomes a
    // one-character text.
    for (auto it = oldestFirst.rbegin(); it != oldestFirst.rend(); ++it) {
        HistoryRow row;
        row.period = it->period.display();
        for (std::size_t m = 0; m < 5; ++m)
            row.digits[m] = std::string(1, static_cast<char>('0' + it->digits[m]));
        row.drawTime = it->drawTime;
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace zorvane

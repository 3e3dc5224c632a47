/*
 * Parses and writes the tab-separated history file described in its header. ParseHistoryText
 * splits the text into lines with memchr, splits each line on tabs, and checks the period, the
 * digits and the optional time. Each checked line becomes a LoadedDraw with a display-form period,
 * and the first bad line ends parsing with a file:line error. The period's year comes from the
 * time or from `today`. The draw times must rise strictly, which is also how duplicates are
 * caught. FormatHistoryText writes complete rows back in the same layout, oldest first with
 * long-form periods, so its output parses again.
 */
#include "draws/HistoryFile.h"

#include "draws/DrawSchedule.h"
#include "draws/Period.h"
#include "platform/AtomicFile.h"
#include "platform/SplitText.h"
#include "platform/TextBlanks.h"

#include <cstring>
#include <optional>

namespace zorvane {
namespace {

// Byte limit for text quoted in error messages.
constexpr std::size_t kQuotedLength = 80;

// Tabs separate the fields, so only spaces and line ends are blanks here.
std::string_view trim(std::string_view s) {
    return trimText(s, " \r");
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// "1,2,3,4,5" keeps its cells (the table build range-checks them) but a cell is plain decimal
// digits without sign or padding; "12345" and "1 2 3 4 5" must be five digits. Gives the cells
// joined by ",", or "" when the field is malformed.
std::string normaliseNumbers(std::string_view field) {
    // Comma form: "1,2,3,4,5" gives itself, while "1,02,3,4,5" and "1,,3,4,5" give "". Digit form:
    // "12345" and "12 345" give "1,2,3,4,5", and a sixth digit gives "".
    std::string joined;
    int cells = 0;
    if (field.find(',') != std::string_view::npos) {
        joined.reserve(field.size());
        std::size_t pos = 0;
        for (;;) {
            const std::size_t comma = field.find(',', pos);
            const std::string_view cell = trim(field.substr(
                pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos));
            // An empty cell or a leading zero on a multi-digit cell rejects the field; a lone "0"
            // is allowed.
            if (cell.empty() || (cell.size() > 1 && cell[0] == '0'))
                return {};
            for (char c : cell)
                if (!isDigit(c))
                    return {};
            if (cells++ > 0)
                joined += ',';
            joined += cell;
            if (comma == std::string_view::npos)
                break;
            pos = comma + 1;
        }
    } else {
        joined.reserve(9);
        for (char c : field) {
            if (c == ' ')
                continue;
            // The `cells == 5` test rejects a sixth digit at once instead of collecting it.
            if (!isDigit(c) || cells == 5)
                return {};
            if (cells++ > 0)
                joined += ',';
            joined += c;
        }
    }
    // Both forms must end with exactly five cells, so "1,2,3" fails here.
    return cells == 5 ? joined : std::string();
}

// The text quoted in an error: at most 80 bytes, cut at a character boundary, control
// characters shown as "?".
std::string quoteShort(std::string_view text) {
    std::string_view shown = text;
    if (shown.size() > kQuotedLength) {
        // If the byte at the cut is a UTF-8 continuation byte (top bits 10), the character began
        // earlier; stepping back to its lead byte drops the whole character.
        std::size_t cut = kQuotedLength;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut; // not inside a UTF-8 sequence
        shown = text.substr(0, cut);
    }
    std::string out = "\"";
    for (char c : shown)
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7F ? '?' : c;
    out += '"';
    // A shortened quote ends with an ellipsis and the full length, e.g. a 100-byte line shows at
    // most 80 bytes followed by "… (100 bytes)".
    if (shown.size() < text.size())
        out += "… (" + std::to_string(text.size()) + " bytes)";
    return out;
}

bool samePeriod(const PeriodParts& a, const PeriodParts& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.serial == b.serial;
}

} // namespace

Result<std::vector<LoadedDraw>> ParseHistoryText(std::string_view text, std::string_view fileName,
                                                 const DateTime& today) {
    // The three vectors run in parallel: index i of `periods` and `lines` describes `draws[i]`,
    // and they are used to name the first line of a duplicate.
    std::vector<LoadedDraw> draws;
    std::vector<PeriodParts> periods; // of `draws`, with the line each came from
    std::vector<std::size_t> lines;
    // The capacity guess assumes about 40 bytes per line.
    draws.reserve(text.size() / 40);
    periods.reserve(text.size() / 40);
    lines.reserve(text.size() / 40);
    std::int64_t previousTime = 0;
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        pos = 3; // a byte-order mark from an editor
    // Untimed display-form periods may lie at most one day (86400 s) after the start of `today`
    // before they are moved back a year.
    const std::int64_t latestUntimed = TimeUtil::ToUnixSeconds(today) + 86400;
    while (pos < text.size()) {
        ++lineNumber;
        const void* found = std::memchr(text.data() + pos, '\n', text.size() - pos);
        const std::size_t nl =
            found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data())
                  : text.size();
        // The line excludes its '\n', and trim removes a trailing '\r', so CRLF files parse the
        // same as LF files.
        std::string_view line = trim(text.substr(pos, nl - pos));
        pos = nl + 1;
        if (line.empty() || line.front() == '#')
            continue;
        auto fail = [&](const std::string& why) {
            return Error{std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + why};
        };

        std::string_view fields[3];
        std::size_t fieldCount = 0;
        for (std::size_t start = 0;;) {
            const std::size_t tab = line.find('\t', start);
            // Checked before storing, so a fourth field fails instead of overflowing `fields`.
            if (fieldCount == 3)
                return fail("expected PERIOD<TAB>DIGITS[<TAB>TIME], got more fields");
            fields[fieldCount++] = line.substr(
                start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
            if (tab == std::string_view::npos)
                break;
            start = tab + 1;
        }
        if (fieldCount < 2)
            return fail("expected PERIOD<TAB>DIGITS[<TAB>TIME] in " + quoteShort(line));
        const std::string_view periodText = trim(fields[0]);
        // With fewer than three fields, fields[2] is an empty view, so trimming it is harmless.
        const std::string_view timeText = trim(fields[2]);
        std::optional<DateTime> time;
        if (fieldCount == 3) {
            time = TimeUtil::ParseDateTime(timeText);
            // Besides parsing, the time must be exactly 19 characters, the YYYY-MM-DD HH:MM:SS
            // layout.
            if (!time || timeText.size() != 19)
                return fail("bad time " + quoteShort(fields[2]) + " (want YYYY-MM-DD HH:MM:SS)");
        }

        // A display period has no year: take it from the time, else the latest year that does
        // not lie after today.
        int year = today.year;
        if (time)
            year = DrawDateOf(*time).year;
        std::optional<PeriodParts> period = ParsePeriod(periodText, year);
        // Only an 8-character display-form period without a time is re-dated. If this year's
        // reading puts its draw more than a day after today, as a late-year period read early in
        // the next year would be, the year before is used.
        if (periodText.size() == 8 && !time && period &&
            TimeUtil::ToUnixSeconds(DrawTimeOf(*period)) > latestUntimed)
            period = ParsePeriod(periodText, year - 1);
        if (!period)
            return fail("bad period " + quoteShort(periodText));

        std::string numbers = normaliseNumbers(trim(fields[1]));
        if (numbers.empty())
            return fail("bad digits " + quoteShort(fields[1]) + " (want five digits)");

        std::int64_t seconds = 0;
        if (!time) {
            // Without a time, the draw's timetable time is used for ordering and for the stored
            // time text.
            seconds = TimeUtil::ToUnixSeconds(DrawTimeOf(*period));
        } else {
            seconds = TimeUtil::ToUnixSeconds(*time);
            const DateTime date = DrawDateOf(*time);
            if (date.year != period->year || date.month != period->month || date.day != period->day)
                return fail("time " + std::string(timeText) + " is not on the day of period " +
                            quoteShort(periodText));
            // A time in another draw's slot would date the draw wrongly and move the next period.
            if (!IsInSlotOf(*period, seconds))
                return fail("time " + std::string(timeText) + " is not the time of serial " +
                            PadNumber(period->serial, 3) + " (the timetable has " +
                            TimeUtil::FormatDateTime(DrawTimeOf(*period)) + ")");
        }
        // Times must rise strictly, so a repeated period always fails here; the backward scan only
        // turns that failure into a duplicate message pointing at the earlier line.
        if (!draws.empty() && seconds <= previousTime) {
            for (std::size_t i = periods.size(); i-- > 0;)
                if (samePeriod(periods[i], *period))
                    return fail("duplicate period " + period->display() + " of " +
                                std::to_string(period->year) + " (first on line " +
                                std::to_string(lines[i]) + ")");
            return fail("draw " + period->display() + " is not newer than the line before it");
        }
        previousTime = seconds;
        // The period is stored in display form even when the file gave the long form.
        draws.push_back({period->display(), std::move(numbers),
                         time ? std::string(timeText)
                              : TimeUtil::FormatDateTime(TimeUtil::FromUnixTime(seconds))});
        periods.push_back(*period);
        lines.push_back(lineNumber);
    }
    return draws;
}

Result<std::vector<LoadedDraw>> LoadHistoryFile(const std::filesystem::path& path,
                                                const DateTime& today) {
    Result<std::string> text = readWholeFile(path);
    if (!text)
        return Error{text.error()};
    // The path's string form becomes the file name in every error message.
    return ParseHistoryText(text.value(), path.string(), today);
}

Result<std::string> FormatHistoryText(const std::vector<HistoryRow>& newestFirst) {
    auto clean = [](std::string_view field) {
        for (char c : field)
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
                return false;
        return true;
    };
    std::string out;
    // Walks the newest-first rows backwards so the file is written oldest first, as
    // ParseHistoryText requires.
    for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it) {
        // Rows still pending are left out, so only complete draws are written.
        if (it->pending())
            continue;
        // A line break or tab inside a field would make up lines or fields of its own.
        bool fieldsClean = clean(it->period) && clean(it->drawTime);
        for (const std::string& digit : it->digits)
            fieldsClean = fieldsClean && clean(digit);
        if (!fieldsClean)
            return Error{"draw " + quoteShort(it->period) +
                         " holds a control character; the history file is not written"};
        std::string period = it->period;
        // The long form is written only when both the time and the period parse; otherwise the
        // period text is written as it stands.
        if (const std::optional<DateTime> time = TimeUtil::ParseDateTime(it->drawTime)) {
            if (auto parts = ParsePeriod(it->period, DrawDateOf(*time).year))
                period = parts->longForm();
        }
        // Each line is PERIOD, a tab, the five digits joined by commas, a tab and the time, which
        // is the three-field layout the parser accepts.
        out += period + "\t" + it->digits[0] + "," + it->digits[1] + "," + it->digits[2] + "," +
               it->digits[3] + "," + it->digits[4] + "\t" + it->drawTime + "\n";
    }
    return out;
}

} // namespace zorvane

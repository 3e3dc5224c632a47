#include "draws/HistoryFile.h"

#include "draws/DrawSchedule.h"
#include "draws/Period.h"
#include "platform/AtomicFile.h"
#include "platform/SplitText.h"
#include "platform/TextBlanks.h"

#include <optional>

namespace zorvane {
namespace {

// Tabs separate the fields, so only spaces and line ends are blanks here.
std::string_view trim(std::string_view s) {
    return trimText(s, " \r");
}

// "1,2,3,4,5" keeps its cells (the table build range-checks them); "12345" and "1 2 3 4 5"
// must be five digits.
std::optional<std::string> normaliseNumbers(std::string_view field) {
    std::vector<std::string> cells;
    if (field.find(',') != std::string_view::npos) {
        std::size_t pos = 0;
        for (;;) {
            const std::size_t comma = field.find(',', pos);
            std::string_view cell = trim(field.substr(
                pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos));
            if (cell.empty())
                return std::nullopt;
            std::size_t i = (cell[0] == '-' || cell[0] == '+') ? 1 : 0;
            if (i == cell.size())
                return std::nullopt;
            for (; i < cell.size(); ++i)
                if (cell[i] < '0' || cell[i] > '9')
                    return std::nullopt;
            cells.emplace_back(cell);
            if (comma == std::string_view::npos)
                break;
            pos = comma + 1;
        }
    } else {
        for (char c : field) {
            if (c == ' ')
                continue;
            if (c < '0' || c > '9')
                return std::nullopt;
            cells.emplace_back(1, c);
        }
    }
    if (cells.size() != 5)
        return std::nullopt;
    std::string joined;
    for (const std::string& c : cells)
        joined += (joined.empty() ? "" : ",") + c;
    return joined;
}

// The date a draw time belongs to: the 24:00 draw is stamped 00:00:00 of the next day.
DateTime drawDateOf(const DateTime& time) {
    return time.secondsOfDay() == 0 ? TimeUtil::AddDays(time.date(), -1) : time.date();
}

} // namespace

Result<std::vector<LoadedDraw>> ParseHistoryText(std::string_view text, std::string_view fileName,
                                                 const DateTime& today) {
    std::vector<LoadedDraw> draws;
    std::int64_t previousTime = 0;
    std::size_t lineNumber = 0;
    std::size_t pos = 0;
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        pos = 3; // a byte-order mark from an editor
    while (pos < text.size()) {
        ++lineNumber;
        const std::size_t nl = text.find('\n', pos);
        std::string_view line =
            text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() : nl + 1;
        line = trim(line);
        if (line.empty() || line.front() == '#')
            continue;
        auto fail = [&](const std::string& why) {
            return Error{std::string(fileName) + ":" + std::to_string(lineNumber) + ": " + why};
        };

        const std::vector<std::string_view> fields = SplitText(line, '\t');
        if (fields.size() < 2 || fields.size() > 3)
            return fail("expected PERIOD<TAB>DIGITS[<TAB>TIME]");
        const std::string_view periodText = trim(fields[0]);
        std::optional<DateTime> time;
        if (fields.size() == 3) {
            time = TimeUtil::ParseDateTime(trim(fields[2]));
            if (!time || trim(fields[2]).size() != 19)
                return fail("bad time \"" + std::string(fields[2]) +
                            "\" (want YYYY-MM-DD HH:MM:SS)");
        }

        // A display period has no year: take it from the time, else the latest year that does
        // not lie after today.
        int year = today.year;
        if (time)
            year = drawDateOf(*time).year;
        std::optional<PeriodParts> period = ParsePeriod(periodText, year);
        if (periodText.size() == 8 && !time && period &&
            TimeUtil::ToUnixSeconds(DrawTimeOf(*period)) > TimeUtil::ToUnixSeconds(today) + 86400)
            period = ParsePeriod(periodText, year - 1);
        if (!period)
            return fail("bad period \"" + std::string(periodText) + "\"");

        const std::optional<std::string> numbers = normaliseNumbers(trim(fields[1]));
        if (!numbers)
            return fail("bad digits \"" + std::string(fields[1]) + "\" (want five digits)");

        if (!time) {
            time = DrawTimeOf(*period);
        } else {
            const DateTime date = drawDateOf(*time);
            if (date.year != period->year || date.month != period->month || date.day != period->day)
                return fail("time " + TimeUtil::FormatDateTime(*time) +
                            " is not on the day of period " + std::string(periodText));
        }
        const std::int64_t seconds = TimeUtil::ToUnixSeconds(*time);
        if (!draws.empty() && seconds <= previousTime)
            return fail("draw " + period->display() + " is not newer than the line before it");
        previousTime = seconds;
        draws.push_back({period->display(), *numbers, TimeUtil::FormatDateTime(*time)});
    }
    return draws;
}

Result<std::vector<LoadedDraw>> LoadHistoryFile(const std::filesystem::path& path,
                                                const DateTime& today) {
    Result<std::string> text = readWholeFile(path);
    if (!text)
        return Error{text.error()};
    return ParseHistoryText(text.value(), path.string(), today);
}

std::string FormatHistoryText(const std::vector<HistoryRow>& newestFirst) {
    std::string out;
    for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it) {
        if (it->pending())
            continue;
        std::string period = it->period;
        if (const std::optional<DateTime> time = TimeUtil::ParseDateTime(it->drawTime)) {
            if (auto parts = ParsePeriod(it->period, drawDateOf(*time).year))
                period = parts->longForm();
        }
        out += period + "\t" + it->digits[0] + "," + it->digits[1] + "," + it->digits[2] + "," +
               it->digits[3] + "," + it->digits[4] + "\t" + it->drawTime + "\n";
    }
    return out;
}

} // namespace zorvane

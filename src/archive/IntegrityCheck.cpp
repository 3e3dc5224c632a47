/*
 * Builds and prints the integrity report of a draw history. Draws arrive as CheckedDraw values,
 * either read leniently from text by CheckedDrawsOfText or converted from archive records by
 * CheckedDrawsOfArchive. CheckIntegrity groups the draws inside the day range by archive key and
 * flags bad digits, times and periods. It then walks the timetable day by day to count due and
 * missing serials up to nowSeconds. FormatIntegrityReport turns the finished report into text,
 * collapsing missing serials into runs; no state is shared between calls.
 */
#include "archive/IntegrityCheck.h"

#include "draws/DrawSchedule.h"
#include "platform/SplitText.h"
#include "platform/TextBlanks.h"

#include <map>
#include <set>

namespace zorvane {
namespace {

// Counts digits while skipping commas and spaces, and any other character fails. When the text
// holds a comma, a digit directly followed by another digit also fails, so "1,2,10,3,4" is refused
// while "12345" passes with five digits.
bool fiveDigits(std::string_view text) {
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',' || c == ' ')
            continue;
        if (c < '0' || c > '9')
            return false;
        // "1,2,10,3,4": a cell of two digits is out of range, not two digits.
        if (i + 1 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9' &&
            text.find(',') != std::string_view::npos)
            return false;
        ++count;
    }
    // Exactly five are needed: "1,2,3,4" and "123456" both fail.
    return count == 5;
}

// Packs a date as YYYYMMDD, so 2020-12-11 becomes 20201211 and integer order equals calendar
// order; both the range checks and the day walk rely on this.
std::int64_t dayKey(const DateTime& day) {
    return (static_cast<std::int64_t>(day.year) * 100 + day.month) * 100 + day.day;
}

// Expects serials in ascending order and collapses consecutive ones: {1,2,3,7,9,10} gives
// "001-003, 007, 009-010".
std::string serialRuns(const std::vector<int>& serials) {
    std::string text;
    for (std::size_t i = 0; i < serials.size();) {
        std::size_t j = i;
        while (j + 1 < serials.size() && serials[j + 1] == serials[j] + 1)
            ++j;
        text += (text.empty() ? "" : ", ") + PadNumber(serials[i], 3);
        if (j > i)
            text += "-" + PadNumber(serials[j], 3);
        i = j + 1;
    }
    return text;
}

// Falls back to the raw period text when it did not parse, and appends the line number only for
// draws read from a file (line > 0).
std::string describe(const CheckedDraw& draw) {
    std::string text = draw.period ? draw.period->longForm() : draw.periodText;
    text += "  " + (draw.digits.empty() ? std::string("(无号码)") : draw.digits);
    if (!draw.time.empty())
        text += "  " + draw.time;
    if (draw.line > 0)
        text += "（第" + std::to_string(draw.line) + "行）";
    return text;
}

} // namespace

IntegrityReport CheckIntegrity(const std::vector<CheckedDraw>& draws, const DateTime& firstDay,
                               const DateTime& lastDay, std::int64_t nowSeconds) {
    IntegrityReport report;
    report.firstDay = firstDay.date();
    report.lastDay = lastDay.date();
    const std::int64_t first = dayKey(report.firstDay);
    const std::int64_t last = dayKey(report.lastDay);

    // Keyed by ArchiveKey, so two spellings of one period land in the same group; the groups feed
    // both the duplicate list and the presence test of the day walk.
    std::map<std::int64_t, std::vector<const CheckedDraw*>> byPeriod;
    for (const CheckedDraw& draw : draws) {
        // An unparsed period is reported whatever its date, since no date can be taken from it.
        if (!draw.period) {
            report.badPeriods.push_back(draw);
            continue;
        }
        const std::int64_t day = dayKey({draw.period->year, draw.period->month, draw.period->day});
        // Draws outside the range are dropped before any check, so they count neither as
        // duplicates nor as bad digits or times.
        if (day < first || day > last)
            continue;
        byPeriod[ArchiveKey(*draw.period)].push_back(&draw);
        if (!fiveDigits(draw.digits))
            report.badDigits.push_back(draw);
        if (!draw.time.empty()) {
            const std::optional<DateTime> time = TimeUtil::ParseDateTime(draw.time);
            // A given time must parse, be exactly 19 characters long and fall in its period's
            // timetable slot; an empty time is not checked.
            if (!time || draw.time.size() != 19 ||
                !IsInSlotOf(*draw.period, TimeUtil::ToUnixSeconds(*time)))
                report.badTimes.push_back(draw);
        }
    }
    for (const auto& [key, group] : byPeriod) {
        // A period seen once is fine; each group of two or more is copied whole into duplicates,
        // in key order.
        if (group.size() < 2)
            continue;
        std::vector<CheckedDraw> copies;
        for (const CheckedDraw* draw : group)
            copies.push_back(*draw);
        report.duplicates.push_back(std::move(copies));
    }

    // At most about 30 years of days, so that a mistyped range cannot run for long.
    int days = 0;
    // Once the cap is reached the walk ends, and later days in the range are neither expected nor
    // reported missing.
    for (DateTime day = report.firstDay; dayKey(day) <= last && days < 11'000;
         day = TimeUtil::AddDays(day, 1), ++days) {
        IntegrityReport::DayGaps gaps{day, {}};
        for (int serial = 1; serial <= kDrawsPerDay; ++serial) {
            const PeriodParts period{day.year, day.month, day.day, serial};
            // The first serial not yet due ends that day and later serials are not looked at, so a
            // day still in progress lists gaps only among draws already due.
            if (TimeUtil::ToUnixSeconds(DrawTimeOf(period)) > nowSeconds)
                break;
            ++report.expected;
            // present counts distinct periods, since a duplicated period is a single key in
            // byPeriod.
            if (byPeriod.contains(ArchiveKey(period)))
                ++report.present;
            else
                gaps.serials.push_back(serial);
        }
        if (!gaps.serials.empty())
            report.missing.push_back(std::move(gaps));
    }
    return report;
}

std::string FormatIntegrityReport(const IntegrityReport& report) {
    std::string text = "检查范围：" + TimeUtil::FormatDate(report.firstDay) + " 至 " +
                       TimeUtil::FormatDate(report.lastDay) + "，应有 " +
                       std::to_string(report.expected) + " 期，存有 " +
                       std::to_string(report.present) + " 期\n";
    std::size_t missingCount = 0;
    for (const auto& day : report.missing)
        missingCount += day.serials.size();
    text += "缺少的期号：" + std::to_string(missingCount) + " 期\n";
    for (const auto& day : report.missing)
        text += "  " + TimeUtil::FormatDate(day.day) + "：" + serialRuns(day.serials) + "（" +
                std::to_string(day.serials.size()) + " 期）\n";
    // The duplicate count is the number of periods (groups), not the number of draws listed under
    // it.
    text += "重复的期号：" + std::to_string(report.duplicates.size()) + " 个\n";
    for (const auto& group : report.duplicates)
        for (const CheckedDraw& draw : group)
            text += "  " + describe(draw) + "\n";
    text += "号码不是五个 0-9 的数字：" + std::to_string(report.badDigits.size()) + " 期\n";
    for (const CheckedDraw& draw : report.badDigits)
        text += "  " + describe(draw) + "\n";
    text += "开奖时间与期号不符：" + std::to_string(report.badTimes.size()) + " 期\n";
    for (const CheckedDraw& draw : report.badTimes)
        text += "  " + describe(draw) + "\n";
    // Unrecognised periods get a section only when there are some; every other section prints even
    // with a count of 0.
    if (!report.badPeriods.empty()) {
        text += "无法识别的期号：" + std::to_string(report.badPeriods.size()) + " 行\n";
        for (const CheckedDraw& draw : report.badPeriods)
            text += "  " + describe(draw) + "\n";
    }
    text += report.clean() ? "结论：完整，未发现问题\n" : "结论：发现问题，见上\n";
    return text;
}

std::vector<CheckedDraw> CheckedDrawsOfText(std::string_view text, int yearWithoutTime) {
    std::vector<CheckedDraw> draws;
    int lineNumber = 0;
    for (std::string_view line : SplitText(text, '\n')) {
        // Counted before any line is skipped, so the number matches the line's position in the
        // file.
        ++lineNumber;
        line = trimText(line, " \r");
        // Blank lines, lines starting with # and header lines starting with "period" carry no
        // draw.
        if (line.empty() || line.front() == '#' || line.substr(0, 6) == "period")
            continue;
        std::vector<std::string> fields;
        // A tab anywhere makes the whole line tab-separated, and commas inside a field then stay
        // part of that field.
        if (line.find('\t') != std::string_view::npos) {
            for (std::string_view field : SplitText(line, '\t'))
                fields.emplace_back(trimText(field, " "));
        } else {
            // period, digits..., [time]: the digits may be quoted or spread over the middle.
            std::vector<std::string_view> parts = SplitText(line, ',');
            fields.emplace_back(trimText(parts.front(), " "));
            std::string time;
            // The last part counts as the time only when it holds ":" and at least two other parts
            // precede it, so "1211-057,12:30" keeps "12:30" as its digits.
            if (parts.size() > 2 && parts.back().find(':') != std::string_view::npos) {
                time = trimText(parts.back(), " ");
                parts.pop_back();
            }
            std::string digits;
            // Every middle part loses its spaces and quotes and is rejoined with commas:
            // 1211-057,"1","2","3","4","5" gives digits "1,2,3,4,5".
            for (std::size_t p = 1; p < parts.size(); ++p)
                digits += (p == 1 ? "" : ",") + std::string(trimText(parts[p], " \""));
            fields.push_back(digits);
            if (!time.empty())
                fields.push_back(time);
        }
        CheckedDraw draw;
        draw.line = lineNumber;
        draw.periodText = fields[0];
        draw.digits = fields.size() > 1 ? fields[1] : "";
        draw.time = fields.size() > 2 ? fields[2] : "";
        const std::optional<DateTime> time = TimeUtil::ParseDateTime(draw.time);
        // A period without a year of its own takes the year of its time's draw date when the time
        // parses, else yearWithoutTime.
        draw.period = ParsePeriod(draw.periodText, time ? DrawDateOf(*time).year : yearWithoutTime);
        draws.push_back(std::move(draw));
    }
    return draws;
}

std::vector<CheckedDraw> CheckedDrawsOfArchive(const std::vector<ArchivedDraw>& draws) {
    std::vector<CheckedDraw> out;
    out.reserve(draws.size());
    // Archive draws have no file line, so line is 0 and describe prints none.
    for (const ArchivedDraw& draw : draws)
        out.push_back(
            {draw.period.longForm(), draw.period, DigitText(draw.digits), draw.drawTime, 0});
    return out;
}

} // namespace zorvane

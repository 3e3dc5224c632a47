/*
 * Checks what a user typed for one draw (period, digits, optional time) against the current time.
 * It returns an ArchivedDraw with the hand source and now as its received time, or a Chinese
 * message naming the bad field. A period without a year may be moved back a year, a time must fall
 * on the period's draw day, and a draw still in the future is refused.
 */
#include "archive/HandEntry.h"

#include "draws/DrawSchedule.h"
#include "platform/SplitText.h"
#include "platform/TextBlanks.h"

namespace zorvane {

Result<ArchivedDraw> CheckHandEntry(std::string_view periodText, std::string_view digitsText,
                                    std::string_view timeText, const DateTime& now) {
    periodText = trimText(periodText);
    std::optional<PeriodParts> period = ParsePeriod(periodText, now.year);
    const std::int64_t nowSeconds = TimeUtil::ToUnixSeconds(now);
    // An 8-character period such as "1231-100" first takes this year. If that draw is still ahead,
    // it is read as last year: on 2021-01-02 it becomes 2020-12-31.
    if (period && periodText.size() == 8 &&
        TimeUtil::ToUnixSeconds(DrawTimeOf(*period)) > nowSeconds)
        period = ParsePeriod(periodText, now.year - 1);
    if (!period)
        return Error{"期号格式不对：\"" + std::string(periodText) +
                     "\"（应为 20201211057、20201211-057 或 1211-057，序号 001-120）"};

    // "1,2,3,4,5": five cells of one digit each; else five digits, spaces between allowed.
    const std::string_view trimmed = trimText(digitsText);
    std::string plain;
    if (trimmed.find(',') != std::string_view::npos) {
        // With commas, each cell must be one character after trimming, else "?" goes in so
        // DigitsOfText refuses it. "1, 2,3,4,5" gives "12345", while "1,23,4,5,6" gives "1?456".
        for (std::string_view cell : SplitText(trimmed, ','))
            plain += trimText(cell).size() == 1 ? trimText(cell) : "?";
    } else {
        // Without commas, only spaces are removed: "1 2 3 4 5" gives "12345".
        for (char c : trimmed)
            if (c != ' ')
                plain += c;
    }
    const std::optional<Digits> digits = plain.size() == 5 ? DigitsOfText(plain) : std::nullopt;
    if (!digits)
        return Error{"号码应为五个 0-9 的数字：\"" + std::string(digitsText) + "\""};

    DateTime time = DrawTimeOf(*period);
    timeText = trimText(timeText);
    if (!timeText.empty()) {
        // Only the full 19-character "YYYY-MM-DD HH:MM:SS" form is tried.
        const std::optional<DateTime> given =
            timeText.size() == 19 ? TimeUtil::ParseDateTime(timeText) : std::nullopt;
        if (!given)
            return Error{"开奖时间格式不对：\"" + std::string(timeText) +
                         "\"（应为 YYYY-MM-DD HH:MM:SS）"};
        const DateTime day = DrawDateOf(*given);
        // The given time is compared by its draw date, so the next-day 00:00:00 stamp of the last
        // draw still matches its period's day.
        if (day.year != period->year || day.month != period->month || day.day != period->day)
            return Error{"开奖时间 " + std::string(timeText) + " 不在期号 " + period->longForm() +
                         " 的当天"};
        time = *given;
    }
    // The future check uses the period's scheduled draw time, not a time the user typed.
    if (TimeUtil::ToUnixSeconds(DrawTimeOf(*period)) > nowSeconds)
        return Error{"第 " + period->longForm() + " 期还没有开奖"};
    return ArchivedDraw{*period, *digits, TimeUtil::FormatDateTime(time), std::string(kSourceHand),
                        TimeUtil::FormatDateTime(now)};
}

} // namespace zorvane

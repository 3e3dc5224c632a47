/*
 * Converts between Unix seconds and calendar date-times on a fixed UTC+8 clock, using the day
 * count since 1970-01-01 as the common step, and parses, formats and shifts those date-times.
 * ToUnixSeconds and FromUnixTime are inverses for in-range fields. ParseDateTime and FromUnixText
 * check their text before any conversion.
 */
#include "draws/TimeUtil.h"

#include <cstdio>

namespace zorvane {
namespace {

constexpr std::int64_t kGameZoneOffset = 8 * 3600;

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's algorithms).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counts years from March, so February's leap day falls at the end of a counted year; as a
    // check, 1970-01-01 gives 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void civilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (month <= 2));
}

bool allDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return !s.empty();
}

// Assumes the text is digits only; every caller checks it with allDigits first.
int number(std::string_view s) {
    int v = 0;
    for (char c : s)
        v = v * 10 + (c - '0');
    return v;
}

} // namespace

std::int64_t TimeUtil::ToUnixSeconds(const DateTime& t) {
    return daysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) *
               86400 +
           t.secondsOfDay() - kGameZoneOffset;
}

DateTime TimeUtil::FromUnixTime(std::int64_t seconds) {
    // Shifts to the UTC+8 clock before splitting into days, e.g. 0 becomes 28800, which is
    // 1970-01-01 08:00:00.
    const std::int64_t local = seconds + kGameZoneOffset;
    std::int64_t days = local / 86400;
    std::int64_t rest = local % 86400;
    // Division truncates toward zero, so a negative remainder is moved into the previous day:
    // local -1 gives day -1 at 23:59:59, which is 1969-12-31.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    DateTime t;
    civilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

std::optional<DateTime> TimeUtil::FromUnixText(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r' ||
                             text.front() == '\n'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n'))
        text.remove_suffix(1);
    // Empty text fails allDigits, and the 13-digit limit keeps the value well inside int64.
    if (!allDigits(text) || text.size() > 13)
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text)
        value = value * 10 + (c - '0');
    if (text.size() == 13)
        value /= 1000;
    return FromUnixTime(value);
}

std::string TimeUtil::FormatDate(const DateTime& t) {
    return FormatDateTime(t).substr(0, 10);
}

// Written digit by digit: this runs once for every line of a history file, and snprintf was
// most of the cost of reading one.
std::string TimeUtil::FormatDateTime(const DateTime& t) {
    // A year outside 0..9999 does not fit the four-digit slot below, so it takes the slower
    // formatted path instead of being cut short.
    if (t.year < 0 || t.year > 9999) {
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", t.year, t.month,
                      t.day, t.hour, t.minute, t.second);
        return buffer;
    }
    std::string out = "0000-00-00 00:00:00";
    // Writes value right to left into a fixed width, padding with zeros. Digits beyond the width
    // are dropped, so each field is expected within its usual range.
    auto put = [&out](std::size_t at, int value, int width) {
        for (int i = width - 1; i >= 0; --i, value /= 10)
            out[at + static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    };
    put(0, t.year, 4);
    put(5, t.month, 2);
    put(8, t.day, 2);
    put(11, t.hour, 2);
    put(14, t.minute, 2);
    put(17, t.second, 2);
    return out;
}

bool TimeUtil::IsValidDate(int year, int month, int day) {
    if (year < 1 || month < 1 || month > 12 || day < 1)
        return false;
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Applies the Gregorian leap rule: 2000-02-29 is valid, 1900-02-29 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

std::optional<DateTime> TimeUtil::ParseDateTime(std::string_view text) {
    // Only the two exact layouts are accepted. Fixed offsets then locate each field, and allDigits
    // ensures that number sees only digits.
    if (text.size() != 10 && text.size() != 19)
        return std::nullopt;
    if (text[4] != '-' || text[7] != '-')
        return std::nullopt;
    const std::string_view y = text.substr(0, 4), mo = text.substr(5, 2), d = text.substr(8, 2);
    if (!allDigits(y) || !allDigits(mo) || !allDigits(d))
        return std::nullopt;
    DateTime t{number(y), number(mo), number(d), 0, 0, 0};
    // Rejects impossible dates such as 2021-02-30 or year 0000 before any time is read.
    if (!IsValidDate(t.year, t.month, t.day))
        return std::nullopt;
    if (text.size() == 19) {
        if (text[10] != ' ' || text[13] != ':' || text[16] != ':')
            return std::nullopt;
        const std::string_view h = text.substr(11, 2), mi = text.substr(14, 2),
                               s = text.substr(17, 2);
        if (!allDigits(h) || !allDigits(mi) || !allDigits(s))
            return std::nullopt;
        t.hour = number(h);
        t.minute = number(mi);
        t.second = number(s);
        // Caps the clock fields, so 24:00:00 and a second of 60 are refused.
        if (t.hour > 23 || t.minute > 59 || t.second > 59)
            return std::nullopt;
    }
    return t;
}

DateTime TimeUtil::AddDays(const DateTime& t, int days) {
    DateTime r = t;
    // Works through the day count so month and year boundaries are handled, e.g. 2020-12-31 plus 1
    // is 2021-01-01. The time of day is kept.
    civilFromDays(
        daysFromCivil(t.year, static_cast<unsigned>(t.month), static_cast<unsigned>(t.day)) + days,
        r.year, r.month, r.day);
    return r;
}

} // namespace zorvane

/*
 * Converts draw periods between their text forms and orders them. ParsePeriod checks a period of
 * 8, 11 or 12 characters and splits it into PeriodParts. From those parts, display and longForm
 * build text, and PeriodNumber builds an ordering key. NormalisePeriod and NextPeriodToday work on
 * the text directly and roll serial 120 over to 001 of the next day.
 */
#include "draws/Period.h"

#include "platform/TextNumber.h"

namespace zorvane {
namespace {

bool allDigits(std::string_view s) {
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

std::string PadNumber(std::string_view text, std::size_t width) {
    // PadNumber("57", 3) gives "057", and PadNumber("2020", 2) keeps "20" from the right.
    if (text.size() < width)
        return std::string(width - text.size(), '0') + std::string(text);
    if (text.size() > width)
        return std::string(text.substr(text.size() - width));
    return std::string(text);
}

std::string PadNumber(long long number, std::size_t width) {
    return PadNumber(std::to_string(number), width);
}

std::string NormalisePeriod(std::string_view period, bool advance, int currentYear) {
    if (period.size() < 3)
        return "";
    // In every accepted form the serial is the last three characters.
    const std::string_view serial = period.substr(period.size() - 3);
    std::string date;
    std::string mmdd;
    switch (period.size()) {
    // The long and long-dash forms both begin with the eight characters of the date.
    case 11:
    case 12:
        date = std::string(period.substr(0, 8));
        mmdd = date.substr(4);
        break;
    case 8:
        mmdd = std::string(period.substr(0, 4));
        // A display period has no year, so currentYear dates it. The date is used only when the
        // serial rolls over to the next day.
        date = PadNumber(currentYear, 4) + mmdd;
        break;
    default:
        return "";
    }
    if (!advance)
        return mmdd + "-" + std::string(serial);
    const std::int64_t s = toInteger(serial);
    // Serial 120 or more rolls over: the date is checked, moved on one day and cut to MMDD with
    // serial 001. For example, "20201231120" gives "0101-001".
    if (s >= kDrawsPerDay) {
        if (!allDigits(date))
            return "";
        const int year = static_cast<int>(toInteger(date.substr(0, 4)));
        const int month = static_cast<int>(toInteger(date.substr(4, 2)));
        const int day = static_cast<int>(toInteger(date.substr(6, 2)));
        if (!TimeUtil::IsValidDate(year, month, day))
            return "";
        std::string next = TimeUtil::FormatDate(TimeUtil::AddDays({year, month, day, 0, 0, 0}, 1));
        std::erase(next, '-');
        return next.substr(next.size() - 4) + "-001";
    }
    // Otherwise the serial just advances, so "1211-057" gives "1211-058".
    return mmdd + "-" + PadNumber(s + 1, 3);
}

std::string NextPeriodToday(std::string_view period, const DateTime& today) {
    // Only a serial of exactly "120" moves to tomorrow. Any other serial takes today's date with
    // the serial plus one, so "1210-057" on 12 December gives "1212-058".
    if (period.size() < 3 || period.substr(period.size() - 3) != "120") {
        const std::int64_t serial =
            toInteger(period.size() >= 3 ? period.substr(period.size() - 3) : period);
        return PadNumber(today.month, 2) + PadNumber(today.day, 2) + "-" + PadNumber(serial + 1, 3);
    }
    const DateTime tomorrow = TimeUtil::AddDays(today, 1);
    return PadNumber(tomorrow.month, 2) + PadNumber(tomorrow.day, 2) + "-001";
}

std::string TablePeriod(std::string_view displayPeriod) {
    std::string table(displayPeriod);
    std::erase(table, '-');
    return table;
}

std::string PeriodParts::display() const {
    // Digit by digit: it runs for every line of a history file. Parts are range-checked by
    // ParsePeriod; others fall back to the padding rule.
    if (month < 0 || month > 99 || day < 0 || day > 99 || serial < 0 || serial > 999)
        return PadNumber(month, 2) + PadNumber(day, 2) + "-" + PadNumber(serial, 3);
    // A template with the dash already at index 4, filled in digit by digit. Month 12, day 11 and
    // serial 57 give "1211-057".
    std::string out = "0000-000";
    out[0] = static_cast<char>('0' + month / 10);
    out[1] = static_cast<char>('0' + month % 10);
    out[2] = static_cast<char>('0' + day / 10);
    out[3] = static_cast<char>('0' + day % 10);
    out[5] = static_cast<char>('0' + serial / 100);
    out[6] = static_cast<char>('0' + serial / 10 % 10);
    out[7] = static_cast<char>('0' + serial % 10);
    return out;
}

std::string PeriodParts::longForm() const {
    return PadNumber(year, 4) + PadNumber(month, 2) + PadNumber(day, 2) + PadNumber(serial, 3);
}

std::int64_t PeriodNumber(const PeriodParts& p) {
    // Year, month, day and serial fill separate decimal places, so 2020-12-11 serial 57 gives
    // 20201211057, and numeric order follows time order.
    return ((static_cast<std::int64_t>(p.year) * 100 + p.month) * 100 + p.day) * 1000 + p.serial;
}

std::optional<PeriodParts> ParsePeriod(std::string_view period, int yearForDisplayForm) {
    std::string_view yyyy, mmdd, sss;
    if (period.size() == 11) {
        yyyy = period.substr(0, 4);
        mmdd = period.substr(4, 4);
        sss = period.substr(8, 3);
    } else if (period.size() == 12 && period[8] == '-') {
        yyyy = period.substr(0, 4);
        mmdd = period.substr(4, 4);
        sss = period.substr(9, 3);
    } else if (period.size() == 8 && period[4] == '-') {
        mmdd = period.substr(0, 4);
        sss = period.substr(5, 3);
    } else {
        return std::nullopt;
    }
    // Only plain digits are accepted, so signs and spaces are turned away before toInteger reads
    // the parts.
    if ((!yyyy.empty() && !allDigits(yyyy)) || !allDigits(mmdd) || !allDigits(sss))
        return std::nullopt;
    PeriodParts p;
    p.year = yyyy.empty() ? yearForDisplayForm : static_cast<int>(toInteger(yyyy));
    p.month = static_cast<int>(toInteger(mmdd.substr(0, 2)));
    p.day = static_cast<int>(toInteger(mmdd.substr(2, 2)));
    p.serial = static_cast<int>(toInteger(sss));
    // The serial must lie between 1 and 120 and the date must exist. For example, "1231-121" and
    // "0230-001" both give nothing.
    if (!TimeUtil::IsValidDate(p.year, p.month, p.day) || p.serial < 1 || p.serial > kDrawsPerDay)
        return std::nullopt;
    return p;
}

} // namespace zorvane

#pragma once

// Dates and times of the game. The game runs on China Standard Time, so every date-time here
// is on a fixed UTC+8 clock whatever the machine's zone; on that clock 1970-01-01 08:00:00 is
// the Unix epoch and the seconds are ordinary Unix seconds.

#include "platform/Clock.h"
#include "platform/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zorvane {

class TimeUtil {
public:
    explicit TimeUtil(const Clock& clock) : m_clock(clock) {}

    DateTime now() const { return FromUnixTime(m_clock.nowSeconds()); }
    std::int64_t nowSeconds() const { return m_clock.nowSeconds(); }

    static std::int64_t ToUnixSeconds(const DateTime& t);
    static DateTime FromUnixTime(std::int64_t seconds);
    // Decimal text of Unix seconds; 13 digits are milliseconds (divided by 1000, rounded down).
    static std::optional<DateTime> FromUnixText(std::string_view text);
    static std::string FormatDate(const DateTime& t);     // 2020-12-11
    static std::string FormatDateTime(const DateTime& t); // 2020-12-11 10:00:00
    // "YYYY-MM-DD HH:MM:SS" (or a bare "YYYY-MM-DD"); nothing when malformed or not a real time.
    static std::optional<DateTime> ParseDateTime(std::string_view text);
    static DateTime AddDays(const DateTime& t, int days);
    static bool IsValidDate(int year, int month, int day);

private:
    const Clock& m_clock;
};

} // namespace zorvane

#pragma once

// A date and time of the game clock (UTC+8), as draws/TimeUtil computes it. Its own header so
// that the betting tools, which sit beside the draw data and not above it, can name a day.

namespace zorvane {

struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 8;
    int minute = 0;
    int second = 0;

    int secondsOfDay() const { return hour * 3600 + minute * 60 + second; }
    DateTime date() const { return {year, month, day, 0, 0, 0}; }
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

} // namespace zorvane

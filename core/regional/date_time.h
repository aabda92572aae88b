#pragma once

#include <cstdint>

namespace advent {

// A calendar date as the system hands it out: year, month 1..12, day 1..31.
struct Date {
    std::uint16_t year = 2005;
    std::uint16_t month = 12;
    std::uint16_t day = 1;
    friend bool operator==(const Date&, const Date&) = default;
};

// A time of day to the millisecond.
struct TimeOfDay {
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint16_t millisecond = 0;
    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

struct DateTime {
    Date date;
    TimeOfDay time;
};

// Day of the week of a Gregorian date, 0 = Sunday .. 6 = Saturday.
int weekday(const Date& date);

}  // namespace advent

#include "clock.h"

#include <ctime>

namespace advent {
namespace {

struct LocalNow {
    std::tm fields{};
    long millisecond = 0;
};

LocalNow readLocalNow() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    LocalNow result;
    localtime_r(&now.tv_sec, &result.fields);
    result.millisecond = now.tv_nsec / 1'000'000;
    return result;
}

}  // namespace

Date SystemClock::today() const {
    const std::tm t = readLocalNow().fields;
    return Date{static_cast<std::uint16_t>(t.tm_year + 1900), static_cast<std::uint16_t>(t.tm_mon + 1),
                static_cast<std::uint16_t>(t.tm_mday)};
}

TimeOfDay SystemClock::timeOfDay() const {
    const LocalNow now = readLocalNow();
    return TimeOfDay{static_cast<std::uint16_t>(now.fields.tm_hour),
                     static_cast<std::uint16_t>(now.fields.tm_min),
                     // A leap second (tm_sec 60) is shown as 59.
                     static_cast<std::uint16_t>(now.fields.tm_sec > 59 ? 59 : now.fields.tm_sec),
                     static_cast<std::uint16_t>(now.millisecond)};
}

}  // namespace advent

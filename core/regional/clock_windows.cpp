/*
 * Reads the local clock through GetLocalTime, separately for date and time, so midnight can pass
 * between the two calls.
 */
#include <windows.h>

#include "clock.h"

namespace advent {

Date SystemClock::today() const {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return Date{now.wYear, now.wMonth, now.wDay};
}

TimeOfDay SystemClock::timeOfDay() const {
    SYSTEMTIME now{};
    ::GetLocalTime(&now);
    return TimeOfDay{now.wHour, now.wMinute, now.wSecond, now.wMilliseconds};
}

}  // namespace advent

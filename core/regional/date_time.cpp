/*
 * Finds a weekday by integer arithmetic, without any calendar calls.
 */
#include "date_time.h"

namespace advent {

int weekday(const Date& date) {
    // Sakamoto's method.
    static constexpr int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    int y = date.year;
    const int m = date.month;
    // A leap day counts only from March on.
    if (m < 3) y -= 1;
    return (y + y / 4 - y / 100 + y / 400 + offsets[(m - 1) % 12] + date.day) % 7;
}

}  // namespace advent

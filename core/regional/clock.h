#pragma once

#include "date_time.h"

namespace advent {

// Source of today's date and the time of day; tests put a fixed one in its place.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual Date today() const = 0;
    virtual TimeOfDay timeOfDay() const = 0;
};

// The local system clock, read afresh on every call.
class SystemClock final : public Clock {
  public:
    Date today() const override;
    TimeOfDay timeOfDay() const override;
};

}  // namespace advent

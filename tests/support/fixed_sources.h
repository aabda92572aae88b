#pragma once

#include "clock.h"
#include "regional_settings_source.h"

namespace testing_support {

// A clock that stands still at a date and time the test chooses.
class FixedClock final : public advent::Clock {
public:
    explicit FixedClock(advent::Date date = {2005, 12, 7}, advent::TimeOfDay time = {18, 4, 9, 0})
        : m_date(date), m_time(time) {}
    advent::Date today() const override { return m_date; }
    advent::TimeOfDay timeOfDay() const override { return m_time; }
    void set(advent::Date date, advent::TimeOfDay time = {}) {
        m_date = date;
        m_time = time;
    }

private:
    advent::Date m_date;
    advent::TimeOfDay m_time;
};

// Regional settings that the test chooses.
class FixedSettings final : public advent::RegionalSettingsSource {
public:
    explicit FixedSettings(advent::RegionalSettings settings = advent::germanRegionalSettings())
        : m_settings(std::move(settings)) {}
    const advent::RegionalSettings& regionalSettings() const override { return m_settings; }

private:
    advent::RegionalSettings m_settings;
};

}  // namespace testing_support

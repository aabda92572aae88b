/*
 * Stands in for the clock, the regional settings and the link opener, so that a test decides what
 * the code under test reads and can see which links it opened. The fixed sources return their
 * stored value until set() replaces it. The stepping clock instead changes with each reading,
 * whether of the date or the time, so there the number and order of calls matter.
 */
#pragma once

#include <chrono>

#include <string>
#include <vector>

#include "clock.h"
#include "desktop_opener.h"
#include "regional_settings_source.h"

namespace testing_support {

// A clock that stands still at a date and time the test chooses.
class FixedClock final : public advent::Clock {
  public:
    explicit FixedClock(advent::Date date = {2005, 12, 7}, advent::TimeOfDay time = {18, 4, 9, 0})
        : m_date(date), m_time(time) {}
    advent::Date today() const override { return m_date; }
    advent::TimeOfDay timeOfDay() const override { return m_time; }
    // Leaving out the time does not keep the former one: it is replaced by a value-initialised
    // TimeOfDay.
    void set(advent::Date date, advent::TimeOfDay time = {}) {
        m_date = date;
        m_time = time;
    }

  private:
    advent::Date m_date;
    advent::TimeOfDay m_time;
};

// A clock that moves on by a fixed step at every reading, across midnight and the new year.
class SteppingClock final : public advent::Clock {
  public:
    SteppingClock(advent::Date date, advent::TimeOfDay time, std::chrono::milliseconds step)
        : m_now(
              std::chrono::sys_days(std::chrono::year_month_day(
                  std::chrono::year(date.year), std::chrono::month(date.month), std::chrono::day(date.day))) +
              std::chrono::hours(time.hour) + std::chrono::minutes(time.minute) +
              std::chrono::seconds(time.second) + std::chrono::milliseconds(time.millisecond)),
          m_step(step) {}
    // Takes a step of its own, so a timeOfDay() called next belongs to a later instant. From 31
    // December 23:59:59.500 with a step of 1000 ms, today() gives 31 December and the following
    // timeOfDay() gives 0:00:00.500.
    advent::Date today() const override {
        const auto day = std::chrono::floor<std::chrono::days>(next());
        const std::chrono::year_month_day ymd(day);
        return {static_cast<std::uint16_t>(int(ymd.year())),
                static_cast<std::uint16_t>(unsigned(ymd.month())),
                static_cast<std::uint16_t>(unsigned(ymd.day()))};
    }
    advent::TimeOfDay timeOfDay() const override {
        const auto now = next();
        // Taking off the day's midnight leaves less than 24 hours, and the millisecond precision
        // of Instant makes the subseconds 0 to 999.
        const std::chrono::hh_mm_ss clock(now - std::chrono::floor<std::chrono::days>(now));
        return {static_cast<std::uint16_t>(clock.hours().count()),
                static_cast<std::uint16_t>(clock.minutes().count()),
                static_cast<std::uint16_t>(clock.seconds().count()),
                static_cast<std::uint16_t>(clock.subseconds().count())};
    }

  private:
    using Instant = std::chrono::sys_time<std::chrono::milliseconds>;
    Instant next() const {
        const Instant now = m_now;
        m_now += m_step;
        return now;
    }
    // Mutable because the const readings of the interface must still advance it.
    mutable Instant m_now;
    std::chrono::milliseconds m_step;
};

// Regional settings that the test chooses.
class FixedSettings final : public advent::RegionalSettingsSource {
  public:
    explicit FixedSettings(advent::RegionalSettings settings = advent::germanRegionalSettings())
        : m_settings(std::move(settings)) {}
    // The reference is to the member itself, so a caller that keeps it sees what a later set()
    // stores.
    const advent::RegionalSettings& regionalSettings() const override { return m_settings; }
    void set(advent::RegionalSettings settings) { m_settings = std::move(settings); }

  private:
    advent::RegionalSettings m_settings;
};

// Keeps every link it was asked to open, and opens nothing.
class RecordingOpener final : public advent::DesktopOpener {
  public:
    void open(const std::string& link) override { links.push_back(link); }
    std::vector<std::string> links;
};

}  // namespace testing_support

#pragma once

#include <string>
#include <string_view>

#include "regional_settings.h"

namespace advent {

// Name of the locale that governs dates and times: LC_ALL, else LC_TIME, else LANG.
std::string timeLocaleName();

// True for the plain C/POSIX locale, for which the German settings apply.
bool isPlainCLocale(std::string_view localeName);

// Reads the settings from the C library's LC_TIME data of the named locale. The plain C locale,
// and a locale that is not installed, give the German settings; missing names are German too.
RegionalSettings readRegionalSettings(const std::string& localeName);

// Turns a strftime date format ("%d.%m.%Y") into a date picture ("dd.MM.yyyy") and stores it
// with its date separator in the settings.
void applyStrftimeDateFormat(std::string_view strftimeFormat, RegionalSettings& settings);

// Takes the hour form (12/24-hour, leading zero), designator place and time separator from a
// strftime time format such as "%H:%M:%S" or "%I:%M:%S %p"; "%r" stands for twelveHourFormat
// (the locale's own), or "%I:%M:%S %p" when that is empty.
void applyStrftimeTimeFormat(std::string_view strftimeFormat, RegionalSettings& settings,
                             std::string_view twelveHourFormat = {});

}  // namespace advent

#pragma once
// Regional settings from the C library's locale data, on POSIX systems.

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

}  // namespace advent

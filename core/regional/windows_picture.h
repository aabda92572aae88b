#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "regional_settings.h"

// Reads Windows' date and time pictures (the user's short date and long time settings, such as
// "dd.MM.yyyy" or "h:mm:ss tt") by the same rules as the C library's formats: each field is
// turned into its strftime conversion and the translator of those does the rest.
namespace advent {

// The strftime format that says what the Windows picture says: d dd ddd dddd, M MM MMM MMMM,
// y yy yyyy, h hh H HH, m mm, s ss, t tt, text in single quotes ('' for a quote) and every other
// character as it stands. Nothing for an era (g, gg), which no format here can show.
std::optional<std::string> strftimeFromWindowsPicture(std::string_view picture);

// Stores the short date picture and date separator, or the hour form and time separator, that a
// Windows picture gives; a picture without a counterpart gives the German setting.
void applyWindowsDateFormat(std::string_view picture, RegionalSettings& settings);
void applyWindowsTimeFormat(std::string_view picture, RegionalSettings& settings);

}  // namespace advent

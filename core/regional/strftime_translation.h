#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "regional_settings.h"

// Turns the C library's date and time formats (strftime conversions, as the locale data holds
// them, already converted to UTF-8) into the program's date-time picture language.
namespace advent {

// The picture for a strftime format: fields become picture tokens, literal text is carried over
// whole and quoted where the picture language would read it. Flags and widths give the nearest
// picture form; the E and O modifiers give the plain form; "%r" stands for twelveHourFormat, or
// "%I:%M:%S %p" when that is empty. Nothing when a conversion has no counterpart in the picture
// language (week numbers, day of the year, time zones, an unknown or unfinished conversion).
std::optional<std::string> pictureFromStrftime(std::string_view format,
                                               std::string_view twelveHourFormat = {});

// Stores the short date picture and the date separator taken from a strftime date format. The
// separator is the literal text that stands between each pair of neighbouring fields, when it
// holds no letter or digit. A format without a picture gives the German setting.
void applyStrftimeDateFormat(std::string_view format, RegionalSettings& settings);

// Stores the hour form (12/24-hour, leading zero), the designator's place and the time separator
// taken from a strftime time format. The separator is the literal text between hours and
// minutes when the same text stands between minutes and seconds and holds no letter or digit;
// otherwise ":". A time zone in the format is passed over: the clock never shows one. A format
// without a picture, without hours and minutes, or on the 12-hour clock while the settings
// lack a designator, gives the German setting.
void applyStrftimeTimeFormat(std::string_view format, RegionalSettings& settings,
                             std::string_view twelveHourFormat = {});

}  // namespace advent

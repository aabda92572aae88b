#pragma once

#include <array>
#include <string>

namespace advent {

// The user's date and time settings that the program's texts are rendered with.
// Texts are UTF-8. Weekday arrays start with Sunday.
struct RegionalSettings {
    std::array<std::string, 7> shortDayNames;
    std::array<std::string, 7> longDayNames;
    std::array<std::string, 12> shortMonthNames;
    std::array<std::string, 12> longMonthNames;
    std::string shortDateFormat;
    std::string dateSeparator = ".";  // whole characters, UTF-8
    std::string timeSeparator = ":";
    std::string amDesignator;
    std::string pmDesignator;
    bool twelveHourClock = false;
    bool hourLeadingZero = true;
    bool designatorFirst = false;

    // The time picture the program uses: "hh" or "h", then ":mm:ss", and on the 12-hour clock
    // "AMPM" behind it (or in front of it), separated by one blank.
    std::string longTimeFormat() const;
};

// German settings: dd.MM.yyyy, 24-hour clock with leading zero, German names.
RegionalSettings germanRegionalSettings();

// Replaces every empty weekday or month name with its German counterpart.
void fillMissingNamesWithGerman(RegionalSettings& settings);

}  // namespace advent

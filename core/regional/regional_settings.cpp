/*
 * Supplies the German defaults and the steps that build on the settings: a time picture put
 * together from the clock flags, and a fallback that fills name gaps one by one.
 */
#include "regional_settings.h"

namespace advent {

std::string RegionalSettings::longTimeFormat() const {
    // The mm is read as minutes, not months, because it follows an hour token.
    std::string format = hourLeadingZero ? "hh:mm:ss" : "h:mm:ss";
    if (twelveHourClock) format = designatorFirst ? "AMPM " + format : format + " AMPM";
    return format;
}

RegionalSettings germanRegionalSettings() {
    RegionalSettings s;
    s.shortDayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
    s.longDayNames = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    s.shortMonthNames = {"Jan", "Feb", "M\u00e4r", "Apr", "Mai", "Jun",
                         "Jul", "Aug", "Sep",      "Okt", "Nov", "Dez"};
    s.longMonthNames = {"Januar", "Februar", "M\u00e4rz", "April",   "Mai",      "Juni",
                        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
    // Letter case makes no difference to the picture reader; MM is the month since no hour
    // precedes it.
    s.shortDateFormat = "dd.MM.yyyy";
    // The separators are the members' defaults, "." and ":".
    return s;
}

void fillMissingNamesWithGerman(RegionalSettings& settings) {
    // Built once, on the first call, and only read afterwards.
    static const RegionalSettings german = germanRegionalSettings();
    auto fill = [](auto& names, const auto& fallback) {
        for (std::size_t i = 0; i < names.size(); ++i)
            if (names[i].empty()) names[i] = fallback[i];
    };
    fill(settings.shortDayNames, german.shortDayNames);
    fill(settings.longDayNames, german.longDayNames);
    fill(settings.shortMonthNames, german.shortMonthNames);
    fill(settings.longMonthNames, german.longMonthNames);
}

}  // namespace advent

// The user's regional settings on Windows, from GetLocaleInfoEx: the pictures of the short date
// and the long time, day and month names, and the AM/PM designators.
#include <windows.h>

#include <string>

#include "system_regional_settings.h"
#include "windows_picture.h"
#include "windows_text.h"

namespace advent {
namespace {

// One of the user's settings in UTF-8; empty when Windows has none.
std::string userSetting(LCTYPE item) {
    wchar_t text[256];
    const int length = ::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, item, text, 256);
    if (length <= 1) return {};
    return utf8FromWide(std::wstring_view(text, static_cast<std::size_t>(length - 1)));  // without its 0
}

}  // namespace

RegionalSettings readUserRegionalSettings() {
    RegionalSettings settings = germanRegionalSettings();
    // Windows counts the week from Monday (SDAYNAME1); the settings from Sunday.
    for (int i = 0; i < 7; ++i) {
        const int windowsDay = (i + 6) % 7;
        settings.shortDayNames[i] = userSetting(LOCALE_SABBREVDAYNAME1 + windowsDay);
        settings.longDayNames[i] = userSetting(LOCALE_SDAYNAME1 + windowsDay);
    }
    for (int i = 0; i < 12; ++i) {
        settings.shortMonthNames[i] = userSetting(LOCALE_SABBREVMONTHNAME1 + i);
        settings.longMonthNames[i] = userSetting(LOCALE_SMONTHNAME1 + i);
    }
    settings.amDesignator = userSetting(LOCALE_S1159);
    settings.pmDesignator = userSetting(LOCALE_S2359);
    applyWindowsDateFormat(userSetting(LOCALE_SSHORTDATE), settings);
    applyWindowsTimeFormat(userSetting(LOCALE_STIMEFORMAT), settings);
    fillMissingNamesWithGerman(settings);
    return settings;
}

}  // namespace advent

/*
 * Picks a locale name from the environment, opens that locale and copies its names and formats
 * over settings that start out German. Its names, designators and formats pass through one UTF-8
 * conversion that gives an empty string on failure, and the later steps turn empty names and
 * formats back into German ones.
 */
#include "posix_locale_settings.h"
#include "strftime_translation.h"
#include "system_regional_settings.h"
#include "utf8.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <string>

namespace advent {
namespace {

// The C library's text in UTF-8; empty when it is missing or cannot be decoded, so that an
// unreadable name counts as missing.
std::string toUtf8(const char* text, const std::string& codeset) {
    if (text == nullptr) return {};
    std::string input(text);
    if (input.empty() || codeset.empty() || codeset == "UTF-8")
        return isValidUtf8(input) ? input : std::string();
    iconv_t cd = iconv_open("UTF-8", codeset.c_str());
    // iconv_open's failure value is (iconv_t)-1 by its contract.
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};  // NOLINT(performance-no-int-to-ptr)
    // Four bytes of room for each input byte; should that not do, iconv fails and the text counts
    // as missing.
    std::string output(input.size() * 4, '\0');
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    const bool ok = iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (!ok) return {};  // an undecodable name counts as missing
    // outLeft is the unused room, so this cuts the string to the bytes written.
    output.resize(output.size() - outLeft);
    return isValidUtf8(output) ? output : std::string();
}

}  // namespace

std::string timeLocaleName() {
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to nothing is passed over like an unset one.
        if (value != nullptr && *value != '\0') return value;
    }
    return "C";
}

bool isPlainCLocale(std::string_view name) {
    return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.");
}

RegionalSettings readRegionalSettings(const std::string& localeName) {
    RegionalSettings settings = germanRegionalSettings();
    if (isPlainCLocale(localeName)) return settings;
    // LC_CTYPE is needed too, since CODESET is read from it.
    locale_t locale = newlocale(LC_TIME_MASK | LC_CTYPE_MASK, localeName.c_str(), nullptr);
    if (locale == nullptr) return settings;

    const std::string codeset = nl_langinfo_l(CODESET, locale);
    auto text = [&](nl_item item) { return toUtf8(nl_langinfo_l(item, locale), codeset); };
    for (int i = 0; i < 7; ++i) {
        settings.shortDayNames[i] = text(ABDAY_1 + i);
        settings.longDayNames[i] = text(DAY_1 + i);
    }
    for (int i = 0; i < 12; ++i) {
        settings.shortMonthNames[i] = text(ABMON_1 + i);
        settings.longMonthNames[i] = text(MON_1 + i);
    }
    // The designators go in before the time format is applied, which keeps the German 24-hour
    // clock if a 12-hour format finds either of them empty.
    settings.amDesignator = text(AM_STR);
    settings.pmDesignator = text(PM_STR);
    applyStrftimeDateFormat(text(D_FMT), settings);
    applyStrftimeTimeFormat(text(T_FMT), settings, text(T_FMT_AMPM));
    // No text may be read from the locale after this.
    freelocale(locale);
    fillMissingNamesWithGerman(settings);
    return settings;
}

RegionalSettings readUserRegionalSettings() { return readRegionalSettings(timeLocaleName()); }

}  // namespace advent

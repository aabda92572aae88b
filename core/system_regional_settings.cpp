/*
 * Builds date and time settings from the C library's locale data, starting from the German ones.
 * The environment names the locale; a plain C name or a locale that cannot be opened leaves the
 * German settings untouched. Names and formats are converted to UTF-8, then two scanners read the
 * strftime formats, composites expanded first, for the date picture and the clock's form. Names
 * that fail to convert stay empty until the German fill at the end.
 */
#include "system_regional_settings.h"

#include <iconv.h>
#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <string>

namespace advent {
namespace {

// Expands the composite directives so that only single fields remain.
std::string expandComposites(std::string_view format, std::string_view twelveHourFormat) {
    // A single pass: inserted text is not scanned again, so a "%r" inside twelveHourFormat would
    // stay as it is. Each "%" is consumed with its partner, so the D in "%%D" remains literal
    // text.
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 == format.size()) {
            out += format[i];
            continue;
        }
        const char c = format[++i];
        switch (c) {
            case 'D': out += "%m/%d/%y"; break;
            case 'F': out += "%Y-%m-%d"; break;
            case 'T': out += "%H:%M:%S"; break;
            case 'R': out += "%H:%M"; break;
            case 'r': out += twelveHourFormat.empty() ? "%I:%M:%S %p" : std::string(twelveHourFormat); break;
            default: out += '%'; out += c;
        }
    }
    return out;
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string toUtf8(const char* text, const std::string& codeset) {
    if (text == nullptr) return {};
    std::string input(text);
    if (input.empty() || codeset.empty() || codeset == "UTF-8") return input;
    iconv_t cd = iconv_open("UTF-8", codeset.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    // A UTF-8 character takes at most four bytes, so this leaves four for each input byte. iconv
    // lowers outLeft as it writes, and the difference is the length kept: five Latin-1 bytes with
    // one umlaut get 20 bytes, leave outLeft at 14 and yield 6.
    std::string output(input.size() * 4, '\0');
    char* in = input.data();
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    const bool ok = iconv(cd, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (!ok) return {};  // an undecodable name counts as missing
    output.resize(output.size() - outLeft);
    return output;
}

}  // namespace

std::string timeLocaleName() {
    // The C library's own order of precedence. A variable set to nothing counts as unset, so an
    // empty LC_ALL lets LC_TIME decide.
    for (const char* variable : {"LC_ALL", "LC_TIME", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && *value != '\0') return value;
    }
    return "C";
}

bool isPlainCLocale(std::string_view name) {
    return name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.");
}

void applyStrftimeDateFormat(std::string_view strftimeFormat, RegionalSettings& settings) {
    const std::string format = expandComposites(strftimeFormat, {});
    std::string picture;
    bool separatorFound = false;
    std::string literal;  // pending literal letters, quoted as one run
    auto flushLiteral = [&] {
        if (!literal.empty()) picture += '"' + literal + '"';
        literal.clear();
    };
    // Letters and apostrophes gather in literal until another character or a conversion flushes
    // them, because bare letters would read as picture tokens: "%e de %B" becomes d "de" MMMM.
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%' || i + 1 == format.size()) {
            if (isAsciiLetter(c) || c == '\'') {
                literal += c;
                continue;
            }
            flushLiteral();
            if (c == '"') {
                picture += "'\"'";
                continue;
            }
            // The first ASCII character to get here that is no space becomes the separator; later
            // ones are only copied, so "%d.%m.%Y" sets "." and gives dd.MM.yyyy. Bytes from 0x80
            // up are excluded because one byte of a longer UTF-8 character is not valid text
            // alone.
            const bool asciiPunctuation = static_cast<unsigned char>(c) < 0x80 && c != ' ';
            if (!separatorFound && asciiPunctuation) {
                settings.dateSeparator = c;
                separatorFound = true;
            }
            picture += c;
            continue;
        }
        flushLiteral();
        char directive = format[++i];
        if ((directive == 'E' || directive == 'O') && i + 1 < format.size()) directive = format[++i];
        switch (directive) {
            case 'd': picture += "dd"; break;
            case 'e': picture += "d"; break;
            case 'm': picture += "MM"; break;
            case 'y': picture += "yy"; break;
            case 'Y': picture += "yyyy"; break;
            case 'b':
            case 'h': picture += "MMM"; break;
            case 'B': picture += "MMMM"; break;
            case 'a': picture += "ddd"; break;
            case 'A': picture += "dddd"; break;
            case '%': picture += '%'; break;
            default: picture += '"' + std::string{'%', directive} + '"';
        }
    }
    flushLiteral();
    settings.shortDateFormat = picture;
}

void applyStrftimeTimeFormat(std::string_view strftimeFormat, RegionalSettings& settings,
                             std::string_view twelveHourFormat) {
    const std::string format = expandComposites(strftimeFormat, twelveHourFormat);
    bool hourSeen = false;
    for (std::size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%') continue;
        const char directive = format[++i];
        switch (directive) {
            case 'H':
            case 'k':
            case 'I':
            case 'l':
                if (hourSeen) break;
                hourSeen = true;
                settings.twelveHourClock = directive == 'I' || directive == 'l';
                settings.hourLeadingZero = directive == 'H' || directive == 'I';
                // The separator is the single byte after the first hour: "%H:%M" gives ":". When
                // another conversion follows directly, or the format ends, the earlier separator
                // stays.
                if (i + 1 < format.size() && format[i + 1] != '%') settings.timeSeparator = format[i + 1];
                break;
            case 'p':
            case 'P': settings.designatorFirst = !hourSeen; break;
            default: break;
        }
    }
}

RegionalSettings readRegionalSettings(const std::string& localeName) {
    RegionalSettings settings = germanRegionalSettings();
    if (isPlainCLocale(localeName)) return settings;
    // LC_CTYPE is needed besides LC_TIME because CODESET, which decides how the names are decoded,
    // belongs to it.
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
    settings.amDesignator = text(AM_STR);
    settings.pmDesignator = text(PM_STR);
    // The scanner stores its picture even when it is empty, so a missing date format must not
    // reach it; skipping the call keeps the German picture.
    if (const std::string dateFormat = text(D_FMT); !dateFormat.empty())
        applyStrftimeDateFormat(dateFormat, settings);
    applyStrftimeTimeFormat(text(T_FMT), settings, text(T_FMT_AMPM));
    freelocale(locale);
    fillMissingNamesWithGerman(settings);
    return settings;
}

}  // namespace advent

/*
 * Renders a date and time by a picture such as "dd.mm.yyyy" or "hh:nn", taking names, separators
 * and AM/PM texts from the regional settings. A first pass looks for an AMPM token, because it
 * also changes hours that stand before it; a second pass consumes the picture token by token and
 * appends to the output. The letter m means month or minute depending on what came before it, so
 * the loop carries that one piece of state along.
 */
#include "date_time_format.h"

#include <cctype>

namespace advent {
namespace {

// tolower is undefined for most negative values, so a char above 0x7F goes in as unsigned char.
char lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

// Needs at <= text.size(): the subtraction is unsigned and would wrap round.
bool startsWithAmPm(std::string_view text, std::size_t at) {
    static constexpr std::string_view token = "ampm";
    if (text.size() - at < token.size()) return false;
    for (std::size_t i = 0; i < token.size(); ++i)
        if (lower(text[at + i]) != token[i]) return false;
    return true;
}

// Whether the picture holds an AMPM token outside quotes, which switches hours to 12-hour form.
bool hasAmPmToken(std::string_view picture) {
    for (std::size_t i = 0; i < picture.size(); ++i) {
        const char c = picture[i];
        if (c == '"' || c == '\'') {
            const std::size_t close = picture.find(c, i + 1);
            // An unclosed quote makes the rest of the picture literal, as in formatDateTime, so no
            // token can follow.
            if (close == std::string_view::npos) return false;
            i = close;
        } else if (startsWithAmPm(picture, i)) {
            return true;
        }
    }
    return false;
}

void appendNumber(std::string& out, unsigned value, bool twoDigits) {
    // Ten digits hold the largest 32-bit value. They are collected last digit first, so 24 is
    // stored as 4, 2 and written out backwards; the do loop gives 0 its one digit.
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    if (twoDigits && count == 1) out += '0';
    while (count > 0) out += digits[--count];
}

}  // namespace

std::string formatDateTime(std::string_view picture, const DateTime& moment,
                           const RegionalSettings& settings) {
    std::string out;
    formatDateTime(out, picture, moment, settings);
    return out;
}

// The picture must not be a view into out, which is cleared before the picture is rendered.
void formatDateTime(std::string& out, std::string_view picture, const DateTime& moment,
                    const RegionalSettings& settings) {
    const Date& date = moment.date;
    const TimeOfDay& time = moment.time;
    const bool twelveHour = hasAmPmToken(picture);
    bool lastTokenWasHour = false;
    out.clear();

    for (std::size_t i = 0; i < picture.size();) {
        const char c = picture[i];
        // Tested before runs are counted; otherwise each m of the token would be taken for a month
        // or minute.
        if (startsWithAmPm(picture, i)) {
            out += time.hour < 12 ? settings.amDesignator : settings.pmDesignator;
            lastTokenWasHour = false;
            i += 4;
            continue;
        }
        std::size_t run = 1;
        while (i + run < picture.size() && lower(picture[i + run]) == lower(c)) ++run;

        switch (lower(c)) {
            case 'd':
                if (run <= 2)
                    appendNumber(out, date.day, run == 2);
                else if (run == 3)
                    out += settings.shortDayNames[weekday(date)];
                else
                    out += settings.longDayNames[weekday(date)];
                break;
            // After an hour, m gives minutes, as in "hh:mm"; otherwise it gives the month. The
            // name index (month + 11) % 12 turns 1 into 0 and 12 into 11.
            case 'm':
                if (lastTokenWasHour)
                    appendNumber(out, time.minute, run >= 2);
                else if (run <= 2)
                    appendNumber(out, date.month, run == 2);
                else if (run == 3)
                    out += settings.shortMonthNames[(date.month + 11) % 12];
                else
                    out += settings.longMonthNames[(date.month + 11) % 12];
                break;
            case 'y':
                if (run <= 2)
                    appendNumber(out, date.year % 100, true);
                else
                    appendNumber(out, date.year, false);
                break;
            case 'h': {
                unsigned hour = time.hour;
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
                appendNumber(out, hour, run >= 2);
                break;
            }
            case 'n': appendNumber(out, time.minute, run >= 2); break;
            case 's': appendNumber(out, time.second, run >= 2); break;
            case '/':
            case ':':
                // Separators are no letter tokens: the hour rule looks past them.
                for (std::size_t k = 0; k < run; ++k)
                    out += c == '/' ? settings.dateSeparator : settings.timeSeparator;
                i += run;
                continue;
            case '"':
            case '\'': {
                const std::size_t close = picture.find(c, i + 1);
                const std::size_t end = close == std::string_view::npos ? picture.size() : close;
                out.append(picture.substr(i + 1, end - i - 1));
                i = close == std::string_view::npos ? picture.size() : close + 1;
                continue;
            }
            default:
                out.append(picture.substr(i, run));
                i += run;
                continue;
        }
        // Quoted and other literal text continues above without touching the flag, so the m in "h
        // 'Uhr' m" still gives minutes.
        lastTokenWasHour = lower(c) == 'h';
        i += run;
    }
}

}  // namespace advent

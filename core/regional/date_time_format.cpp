/*
 * Renders a date and time by walking the picture twice with picture::walk. The first walk only
 * looks for AMPM, because that decides how hours are written; the second appends each token's text
 * to the output. Names, designators and separators come from the settings, numbers from the
 * moment.
 */
#include "date_time_format.h"

#include "date_time_picture.h"

namespace advent {
namespace {

using picture::Token;

// Whether the picture holds an AMPM token outside quotes, which switches hours to 12-hour form.
bool hasAmPmToken(std::string_view pattern) {
    bool found = false;
    picture::walk(pattern, [&](const picture::Item& item) { found = found || item.token == Token::AmPm; });
    return found;
}

void appendNumber(std::string& out, unsigned value, bool twoDigits) {
    // Ten digits hold the largest 32-bit value; they are collected last digit first and then
    // copied out backwards.
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    // Pads to two digits but never cuts: 5 gives 05, 2005 stays 2005.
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

void formatDateTime(std::string& out, std::string_view pattern, const DateTime& moment,
                    const RegionalSettings& settings) {
    const Date& date = moment.date;
    const TimeOfDay& time = moment.time;
    const bool twelveHour = hasAmPmToken(pattern);
    // The picture must not be a view into out, whose text is gone from here on.
    out.clear();
    picture::walk(pattern, [&](const picture::Item& item) {
        switch (item.token) {
            case Token::Day: appendNumber(out, date.day, item.twoDigits); break;
            case Token::ShortWeekday: out += settings.shortDayNames[weekday(date)]; break;
            case Token::LongWeekday: out += settings.longDayNames[weekday(date)]; break;
            case Token::Month: appendNumber(out, date.month, item.twoDigits); break;
            // Month 1 gives index 0 and 12 gives 11; the remainder keeps even month 0 inside the
            // array, as December.
            case Token::ShortMonth: out += settings.shortMonthNames[(date.month + 11) % 12]; break;
            case Token::LongMonth: out += settings.longMonthNames[(date.month + 11) % 12]; break;
            case Token::Year:
                if (item.twoDigits)
                    appendNumber(out, date.year % 100, true);
                else
                    appendNumber(out, date.year, false);
                break;
            case Token::Hour: {
                unsigned hour = time.hour;
                // Hours 0 and 12 are both written as 12, and 13 as 1.
                if (twelveHour) hour = hour % 12 == 0 ? 12 : hour % 12;
                appendNumber(out, hour, item.twoDigits);
                break;
            }
            case Token::Minute: appendNumber(out, time.minute, item.twoDigits); break;
            case Token::Second: appendNumber(out, time.second, item.twoDigits); break;
            // Goes by the 24-hour value, so 0 to 11 take the AM text and 12 to 23 the PM text.
            case Token::AmPm: out += time.hour < 12 ? settings.amDesignator : settings.pmDesignator; break;
            case Token::DateSeparator: out += settings.dateSeparator; break;
            case Token::TimeSeparator: out += settings.timeSeparator; break;
            case Token::Text: out += item.text; break;
        }
    });
}

}  // namespace advent

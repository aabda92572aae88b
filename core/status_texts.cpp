/*
 * Writes the time of day and the date sentence through formatDateTime, and lists sample time texts
 * built by the same formatTimeText, so the samples follow the settings as the shown time does.
 */
#include "status_texts.h"

#include "date_time_format.h"

namespace advent {

void formatTimeText(std::string& out, const TimeOfDay& time, const RegionalSettings& settings) {
    formatDateTime(out, settings.longTimeFormat(), {{}, time}, settings);
}

void formatDateSentence(std::string& out, const Date& today, const RegionalSettings& settings) {
    formatDateTime(out, kDateSentencePattern, {today, {}}, settings);
}

// Dates play no part here: settings that differ only in the short date format compare equal.
bool sameTimeTextForm(const RegionalSettings& a, const RegionalSettings& b) {
    return a.twelveHourClock == b.twelveHourClock && a.hourLeadingZero == b.hourLeadingZero &&
           a.designatorFirst == b.designatorFirst && a.timeSeparator == b.timeSeparator &&
           a.amDesignator == b.amDesignator && a.pmDesignator == b.pmDesignator;
}

// Gives 24 * 10 = 240 texts in hour order; the one for hour 13 and digit 7, at 13:17:17, stands at
// index 137.
std::vector<std::string> sampleTimeTexts(const RegionalSettings& settings) {
    std::vector<std::string> texts;
    std::string text;
    for (std::uint16_t hour = 0; hour < 24; ++hour) {
        for (std::uint16_t digit = 0; digit < 10; ++digit) {
            // 00, 11, 22, 33, 44, 55, 06, 17, 28, 39: every tens and every ones digit.
            const auto minute = static_cast<std::uint16_t>(digit % 6 * 10 + digit);
            formatTimeText(text, {hour, minute, minute, 0}, settings);
            texts.push_back(text);
        }
    }
    return texts;
}

}  // namespace advent

/*
 * Fills the status bar's two texts and supplies sample times for sizing the time panel. Each
 * formatter leaves the half of the value its text is not about at its default.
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

// A setting that comes to affect the time text must be compared here too, or two differing forms
// would count as the same.
bool sameTimeTextForm(const RegionalSettings& a, const RegionalSettings& b) {
    return a.twelveHourClock == b.twelveHourClock && a.hourLeadingZero == b.hourLeadingZero &&
           a.designatorFirst == b.designatorFirst && a.timeSeparator == b.timeSeparator &&
           a.amDesignator == b.amDesignator && a.pmDesignator == b.pmDesignator;
}

TimeTextSamples sampleTimeTexts(const RegionalSettings& settings) {
    TimeTextSamples samples;
    std::string text;
    for (std::uint16_t hour = 0; hour < 24; ++hour) {
        formatTimeText(text, {hour, 0, 0, 0}, settings);
        samples.hours.push_back(text);
    }
    for (std::uint16_t digit = 0; digit < 10; ++digit) {
        // digit % 6 keeps the tens within 0 to 5: digit 7 gives 1 * 10 + 7 = 17, valid as minute
        // and second.
        const auto minute = static_cast<std::uint16_t>(digit % 6 * 10 + digit);
        formatTimeText(text, {0, minute, minute, 0}, settings);
        samples.digits.push_back(text);
    }
    return samples;
}

}  // namespace advent

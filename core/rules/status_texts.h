#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "date_time.h"
#include "regional_settings.h"

// The two texts of the calendar's status bar.
namespace advent {

// The date sentence's picture: the quoted words are copied, the last quote has no partner.
inline constexpr std::string_view kDateSentencePattern = " \" Heute ist \"dddd,\" der \"d.mmmm yyyy\" ";

// The time of day through the long time format, written into `out`.
void formatTimeText(std::string& out, const TimeOfDay& time, const RegionalSettings& settings);

// Today's date sentence, written into `out`.
void formatDateSentence(std::string& out, const Date& today, const RegionalSettings& settings);

// Whether two settings give the same time texts.
bool sameTimeTextForm(const RegionalSettings& a, const RegionalSettings& b);

// The time texts that decide the time panel's width. Its widest text is as wide as the widest
// of `hours` plus what the widest of `digits` adds to the first of `digits`.
struct TimeTextSamples {
    std::vector<std::string> hours;   // each hour of the day at minute and second 0: both
                                      // designators, one- and two-digit hours
    std::vector<std::string> digits;  // hour 0 with minutes and seconds 00, 11, 22, 33, 44, 55,
                                      // 06, 17, 28, 39: every digit in every place
};
TimeTextSamples sampleTimeTexts(const RegionalSettings& settings);

}  // namespace advent

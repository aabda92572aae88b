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

// Time texts that together show every width the settings' time text can take: each hour of the
// day (both designators, one- and two-digit hours) with minutes and seconds that between them
// use every digit in every place.
std::vector<std::string> sampleTimeTexts(const RegionalSettings& settings);

}  // namespace advent

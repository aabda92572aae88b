/*
 * Checks how a picture such as "hh:mm:ss" is turned into text for a given moment and settings, how
 * the settings build their own long time picture, and how dates map to weekdays. The small helpers
 * return a changed copy of the settings, so they can be nested without touching the shared
 * constants. Each case joins a picture, a moment and settings with the expected text, and one
 * parameterised test passes them all to formatDateTime(). The shared moments are chosen so that
 * mixing up month and minute, or noon and midnight, shows in the result.
 */
#include <gtest/gtest.h>

#include "date_time_format.h"

namespace advent {
namespace {

// Only the long names become English. The short day and month names and the time separator keep
// their German values, so "ddd" would still give a German name.
RegionalSettings english12Hour() {
    RegionalSettings s = germanRegionalSettings();
    s.longDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    s.longMonthNames = {"January", "February", "March",     "April",   "May",      "June",
                        "July",    "August",   "September", "October", "November", "December"};
    s.shortDateFormat = "M/d/yyyy";
    s.dateSeparator = "/";
    s.amDesignator = "AM";
    s.pmDesignator = "PM";
    s.twelveHourClock = true;
    s.hourLeadingZero = false;
    return s;
}

RegionalSettings withDesignatorFirst(RegionalSettings s) {
    s.designatorFirst = true;
    return s;
}

// Clears the texts but leaves the 12-hour clock on. The designator still has its place in the
// picture, so the blank beside it remains: "6:04:09 ".
RegionalSettings withEmptyDesignators(RegionalSettings s) {
    s.amDesignator.clear();
    s.pmDesignator.clear();
    return s;
}

// In a picture "/" and ":" stand for these two separators, while a full stop is copied as it is.
// With the German settings "y/yyy" therefore gives "30.2030".
RegionalSettings withSeparators(std::string date, std::string time) {
    RegionalSettings s = germanRegionalSettings();
    s.dateSeparator = date;
    s.timeSeparator = time;
    return s;
}

struct FormatCase {
    const char* picture;
    DateTime moment;
    RegionalSettings settings;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << '"' << c.picture << "\" -> \"" << c.expected << '"';
}

// The 999 milliseconds would show any rounding up to 18:04:10. Minute 4 and month 12 differ, so a
// wrongly read "m" is noticed.
const DateTime kFridayEvening{{2005, 12, 2}, {18, 4, 9, 999}};
const DateTime kWednesdayMorning{{2005, 12, 7}, {7, 5, 0, 0}};
// Half past midnight and noon are the edges of the 12-hour clock: hour 0 must read 12 AM, and hour
// 12 must read 12 PM.
const DateTime kNewYear{{2006, 1, 1}, {0, 30, 0, 0}};
const DateTime kNoon{{2030, 12, 10}, {12, 0, 0, 0}};
const RegionalSettings kGerman = germanRegionalSettings();
// The first blank is literal and the quoted text begins with another, which makes the two leading
// blanks. The fifth quote has no partner, so it runs to the end and yields the closing blank.
const char* const kDateSentence = " \" Heute ist \"dddd,\" der \"d.mmmm yyyy\" ";

class DateTimeFormatTest : public testing::TestWithParam<FormatCase> {};

TEST_P(DateTimeFormatTest, Renders) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(formatDateTime(c.picture, c.moment, c.settings), c.expected);
}

// After an hour "m" means minutes, but just until another token comes: in "hh:nn mm" the minutes
// are already given, so "mm" is the month, "18:04 12". The designator token in the picture, not
// the setting alone, switches to 12 hours: in "'AMPM' h" it is quoted, hence "AMPM 18". Odd
// lengths go up to the next form, so "yyy" gives four digits.
INSTANTIATE_TEST_SUITE_P(
    Patterns, DateTimeFormatTest,
    testing::Values(
        // German long time: milliseconds dropped, never rounded.
        FormatCase{"hh:mm:ss", kFridayEvening, kGerman, "18:04:09"},
        FormatCase{"hh:mm:ss", kWednesdayMorning, kGerman, "07:05:00"},
        FormatCase{"dd.MM.yyyy", kWednesdayMorning, kGerman, "07.12.2005"},
        FormatCase{"DD.mm.YYYY", kNewYear, kGerman, "01.01.2006"},
        FormatCase{"d.m.yy", kWednesdayMorning, kGerman, "7.12.05"},
        FormatCase{"y/yyy", kNoon, kGerman, "30.2030"},
        FormatCase{"ddd, dd. mmm yyyy", kWednesdayMorning, kGerman, "Mi, 07. Dez 2005"},
        FormatCase{"dddd mmmmm", kNewYear, kGerman, "Sonntag Januar"},
        // The date sentence: quotes dropped, the fifth quote unpaired, full stop kept.
        FormatCase{kDateSentence, kFridayEvening, kGerman, "  Heute ist Freitag, der 2.Dezember 2005 "},
        FormatCase{kDateSentence, kNewYear, kGerman, "  Heute ist Sonntag, der 1.Januar 2006 "},
        // m after an hour means minutes, also past separators and quoted text; n always does.
        FormatCase{"h:m", kWednesdayMorning, kGerman, "7:5"},
        FormatCase{"hh 'Uhr' mm", kFridayEvening, kGerman, "18 Uhr 04"},
        FormatCase{"hh:nn mm", kFridayEvening, kGerman, "18:04 12"},
        FormatCase{"mm hh", kFridayEvening, kGerman, "12 18"},
        FormatCase{"hh:mmm", kFridayEvening, kGerman, "18:04"},
        // Separators come from the settings.
        FormatCase{"dd/mm/yyyy hh:nn", kWednesdayMorning, withSeparators("-", "."), "07-12-2005 07.05"},
        // A separator of several bytes or characters is copied whole, once per character of the run.
        FormatCase{"dd/mm hh::nn", kWednesdayMorning, withSeparators(". ", "\u2236"),
                   "07. 12 07\u2236\u223605"},
        // Quotes: double, single, unpaired, and letters that are no token.
        FormatCase{"'d' d \"m\"", kWednesdayMorning, kGerman, "d 7 m"},
        FormatCase{"d \"abc", kWednesdayMorning, kGerman, "7 abc"},
        FormatCase{"d 'x\"y", kWednesdayMorning, kGerman, "7 x\"y"},
        FormatCase{"dd xq!", kWednesdayMorning, kGerman, "07 xq!"},
        // 12-hour clock: designator after, before, empty; no leading zero.
        FormatCase{"h:mm:ss AMPM", kFridayEvening, english12Hour(), "6:04:09 PM"},
        FormatCase{"hh:mm:ss ampm", kFridayEvening, english12Hour(), "06:04:09 PM"},
        FormatCase{"h:mm:ss AMPM", kNewYear, english12Hour(), "12:30:00 AM"},
        FormatCase{"h:mm:ss AMPM", kNoon, english12Hour(), "12:00:00 PM"},
        FormatCase{"AMPM h:mm:ss", kWednesdayMorning, withDesignatorFirst(english12Hour()), "AM 7:05:00"},
        FormatCase{"h:mm:ss AMPM", kFridayEvening, withEmptyDesignators(english12Hour()), "6:04:09 "},
        FormatCase{"AMPM h:mm:ss", kFridayEvening, withEmptyDesignators(english12Hour()), " 6:04:09"},
        FormatCase{"'AMPM' h", kFridayEvening, english12Hour(), "AMPM 18"},
        FormatCase{"dddd, mmmm d", kFridayEvening, english12Hour(), "Friday, December 2"},
        FormatCase{"", kFridayEvening, kGerman, ""}));

TEST(LongTimeFormat, IsBuiltFromTheHourSettings) {
    EXPECT_EQ(kGerman.longTimeFormat(), "hh:mm:ss");
    EXPECT_EQ(english12Hour().longTimeFormat(), "h:mm:ss AMPM");
    EXPECT_EQ(withDesignatorFirst(english12Hour()).longTimeFormat(), "AMPM h:mm:ss");
    // Turns off the leading zero alone, to show that it does not depend on the 12-hour clock. The
    // picture is then fed back into formatDateTime(), giving "7:05:00".
    RegionalSettings noZero24 = kGerman;
    noZero24.hourLeadingZero = false;
    EXPECT_EQ(noZero24.longTimeFormat(), "h:mm:ss");
    EXPECT_EQ(formatDateTime(noZero24.longTimeFormat(), kWednesdayMorning, noZero24), "7:05:00");
}

// Days count from Sunday as 0, the same order as longDayNames, where index 5 is Friday. 2000 is a
// leap year despite being a century, because it is divisible by 400.
TEST(Weekday, FollowsTheGregorianCalendar) {
    EXPECT_EQ(weekday({2005, 12, 2}), 5);   // Friday
    EXPECT_EQ(weekday({2006, 1, 1}), 0);    // Sunday
    EXPECT_EQ(weekday({2000, 2, 29}), 2);   // Tuesday, leap day
    EXPECT_EQ(weekday({2026, 12, 14}), 1);  // Monday
}

}  // namespace
}  // namespace advent

/*
 * Checks how a locale's strftime formats and names become the date, time and name settings behind
 * the calendar's texts, with German values wherever nothing usable is found. The first tests feed
 * single formats straight into the translation, on settings filled beforehand with other values so
 * that a leftover shows. Later ones read whole locales through readRegionalSettings and follow
 * them to the finished texts. Cases that need a certain locale skip themselves where the machine
 * lacks it. The last test changes the process environment and puts it back.
 */
#include <gtest/gtest.h>
#include <locale.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "doors.h"
#include "posix_locale_settings.h"
#include "status_texts.h"
#include "strftime_translation.h"
#include "utf8.h"

namespace advent {
namespace {

// newlocale returns null for a name the system has no data for, which is the whole answer here;
// the object is freed at once because only its existence matters. The mask limits the question to
// the time category.
bool localeInstalled(const char* name) {
    locale_t locale = newlocale(LC_TIME_MASK, name, nullptr);
    if (locale == nullptr) return false;
    freelocale(locale);
    return true;
}

// None of these names may bring in English names or an empty format. The empty name is the odd
// one: newlocale itself would take it as the environment's locale, yet here it must give German.
// Day names count from Sunday at 0, so 5 is Friday; months count from January at 0, so 11 is
// December.
TEST(RegionalSettings, PlainCLocaleAndUnknownLocalesGiveGermanSettings) {
    for (const char* name : {"C", "POSIX", "C.UTF-8", "", "xx_YY.UTF-8"}) {
        const RegionalSettings s = readRegionalSettings(name);
        EXPECT_EQ(s.shortDateFormat, "dd.MM.yyyy") << name;
        EXPECT_EQ(s.longDayNames[5], "Freitag") << name;
        EXPECT_EQ(s.longMonthNames[11], "Dezember") << name;
        EXPECT_EQ(s.longTimeFormat(), "hh:mm:ss") << name;
    }
}

// The fallback works entry by entry, not list by list: month 2 is empty and becomes German, while
// "Avril" right after it has a value and stays, even though the list then mixes languages.
TEST(RegionalSettings, EmptyNamesFallBackToGerman) {
    RegionalSettings s = germanRegionalSettings();
    s.longDayNames.fill("");
    s.longMonthNames[2] = "";
    s.longMonthNames[3] = "Avril";
    s.shortMonthNames.fill("");
    fillMissingNamesWithGerman(s);
    EXPECT_EQ(s.longDayNames[0], "Sonntag");
    EXPECT_EQ(s.longDayNames[6], "Samstag");
    EXPECT_EQ(s.longMonthNames[2], "M\u00e4rz");
    EXPECT_EQ(s.longMonthNames[3], "Avril");
    EXPECT_EQ(s.shortMonthNames[11], "Dez");
}

struct DateFormatCase {
    const char* strftime;
    const char* picture;
    // The dateSeparator expected; it is "." as well where the fields touch or only words stand
    // between them, as in %Y%m%d.
    const char* separator;
};

// googletest finds this overload by the argument's type and names a failing case by its format
// instead of dumping the struct's bytes.
void PrintTo(const DateFormatCase& c, std::ostream* os) { *os << c.strftime; }

class StrftimeDateFormatTest : public testing::TestWithParam<DateFormatCase> {};

TEST_P(StrftimeDateFormatTest, BecomesADatePicture) {
    RegionalSettings s = germanRegionalSettings();
    // "before" is no valid result, so a format without a counterpart passes only if the German
    // values are actually written, not if the settings are merely left alone.
    s.shortDateFormat = "before";
    s.dateSeparator = "before";
    applyStrftimeDateFormat(GetParam().strftime, s);
    EXPECT_EQ(s.shortDateFormat, GetParam().picture);
    EXPECT_EQ(s.dateSeparator, GetParam().separator);
}

// One conversion without a counterpart rejects the whole format: %d.%m.%Y %Z loses its usable
// front part too. A century counts only directly before a two-digit year, so %C%y gives yyyy while
// %C and %C-%y fall back. A literal quote is wrapped in the other kind of quote. In %d%e the empty
// quoted pair keeps dd and d from running together as ddd, which is the short day name that %a
// gives.
INSTANTIATE_TEST_SUITE_P(
    Formats, StrftimeDateFormatTest,
    testing::Values(
        DateFormatCase{"%d.%m.%Y", "dd.MM.yyyy", "."}, DateFormatCase{"%m/%d/%Y", "MM/dd/yyyy", "/"},
        DateFormatCase{"%D", "MM/dd/yy", "/"}, DateFormatCase{"%F", "yyyy-MM-dd", "-"},
        DateFormatCase{"%e. %B %Y", "d. MMMM yyyy", "."},
        // Flags: no padding, blank padding, zero padding, upper case; widths; alternative forms.
        DateFormatCase{"%-d.%-m.%Y", "d.M.yyyy", "."}, DateFormatCase{"%-d/%-m/%y", "d/M/yy", "/"},
        DateFormatCase{"%_d-%_m-%^a", "d-M-ddd", "-"}, DateFormatCase{"%0e.%#B %10Y", "dd.MMMM yyyy", "."},
        DateFormatCase{"%d/%m/%Ey", "dd/MM/yy", "/"}, DateFormatCase{"%Oy/%Om/%Od", "yy/MM/dd", "/"},
        DateFormatCase{"%OC%Oy %b %Od %A", "yyyy MMM dd dddd", " "}, DateFormatCase{"%C%y", "yyyy", "."},
        // Literal text is carried whole and quoted where the picture would read it.
        DateFormatCase{"%Y\u5e74%m\u6708%d\u65e5", "yyyy\"\u5e74\"MM\"\u6708\"dd\"\u65e5\"", "."},
        DateFormatCase{"%d de %b", "dd \"de\" MMM", "."}, DateFormatCase{"%d %H:%M", "dd hh\":\"nn", "."},
        DateFormatCase{"%d\"%m'%y", "dd'\"'MM\"'\"yy", "."}, DateFormatCase{"%d%%%n%m.%y", "dd%\nMM.yy", "."},
        // A separator the picture would read is written as the separator token.
        DateFormatCase{"%d:%m:%Y", "dd/MM/yyyy", ":"},
        DateFormatCase{"%d\u00b7%m\u00b7%Y", "dd/MM/yyyy", "\u00b7"},
        // Neighbouring fields of one letter are kept apart.
        DateFormatCase{"%d%e", "dd\"\"d", "."}, DateFormatCase{"%Y%m%d", "yyyyMMdd", "."},
        // No counterpart in the picture language: the German setting.
        DateFormatCase{"%Ey %Q", "dd.MM.yyyy", "."}, DateFormatCase{"%d.%m.%G", "dd.MM.yyyy", "."},
        DateFormatCase{"%d.%m.%Y %Z", "dd.MM.yyyy", "."}, DateFormatCase{"%j/%Y", "dd.MM.yyyy", "."},
        DateFormatCase{"%V.%Y", "dd.MM.yyyy", "."}, DateFormatCase{"%d.%m.%", "dd.MM.yyyy", "."},
        DateFormatCase{"%d.%m.%-", "dd.MM.yyyy", "."}, DateFormatCase{"%C", "dd.MM.yyyy", "."},
        DateFormatCase{"%C-%y", "dd.MM.yyyy", "."}, DateFormatCase{"%x", "dd.MM.yyyy", "."},
        DateFormatCase{"%H %m", "dd.MM.yyyy", "."}, DateFormatCase{"", "dd.MM.yyyy", "."},
        DateFormatCase{"Datum", "dd.MM.yyyy", "."}));

TEST(StrftimePicture, CarriesLiteralTextWholeAndQuoted) {
    EXPECT_EQ(pictureFromStrftime("%H\u6642%M\u5206%S\u79d2"), "hh\"\u6642\"nn\"\u5206\"ss\"\u79d2\"");
    // The second argument is the locale's own 12-hour format, which %r expands to; here it moves
    // the designator to the front.
    EXPECT_EQ(pictureFromStrftime("%r", "%p %I\u6642%M\u5206%S\u79d2"),
              "AMPM hh\"\u6642\"nn\"\u5206\"ss\"\u79d2\"");
    // Without a second argument %r stands for %I:%M:%S %p. Minutes are written nn in a picture,
    // since MM is the month, and the colon is quoted.
    EXPECT_EQ(pictureFromStrftime("%r"), "hh\":\"nn\":\"ss AMPM");
    // %l is the hour without a leading zero, hence one h, and %P gives the same AMPM as %p. Full
    // stop and tab pass through unquoted.
    EXPECT_EQ(pictureFromStrftime("%l.%M\t%P"), "h.nn\tAMPM");
    // A composite inside the locale's own 12-hour format would never end.
    EXPECT_EQ(pictureFromStrftime("%r", "%r"), std::nullopt);
}

struct TimeFormatCase {
    const char* strftime;
    // Written with ":" whatever the separator is: %H.%M.%S still expects hh:mm:ss here, and its
    // "." shows only in the separator field.
    const char* longTimeFormat;
    const char* separator;
};

void PrintTo(const TimeFormatCase& c, std::ostream* os) { *os << c.strftime; }

class StrftimeTimeFormatTest : public testing::TestWithParam<TimeFormatCase> {};

TEST_P(StrftimeTimeFormatTest, GivesTheHourForm) {
    // Starts from settings unlike the German ones, so that a fallback shows.
    RegionalSettings s = germanRegionalSettings();
    s.twelveHourClock = true;
    s.hourLeadingZero = false;
    s.designatorFirst = true;
    s.timeSeparator = "before";
    // Both designators must hold text, or every 12-hour format below would fall back to the
    // 24-hour German form.
    s.amDesignator = "AM";
    s.pmDesignator = "PM";
    applyStrftimeTimeFormat(GetParam().strftime, s);
    EXPECT_EQ(s.longTimeFormat(), GetParam().longTimeFormat);
    EXPECT_EQ(s.timeSeparator, GetParam().separator);
}

// A separator counts only if it is the same in both gaps: %H:%M.%S mixes two and gets the German
// ":". A 12-hour format without %p falls back to 24 hours, since 06 alone would not tell morning
// from evening. The leading zero follows the hour's conversion and flag: %k gives h, %0k gives hh.
INSTANTIATE_TEST_SUITE_P(
    Formats, StrftimeTimeFormatTest,
    testing::Values(
        TimeFormatCase{"%T", "hh:mm:ss", ":"}, TimeFormatCase{"%H.%M.%S", "hh:mm:ss", "."},
        TimeFormatCase{"%k:%M:%S", "h:mm:ss", ":"}, TimeFormatCase{"%-H:%M:%S", "h:mm:ss", ":"},
        TimeFormatCase{"%0k:%M:%S", "hh:mm:ss", ":"}, TimeFormatCase{"%I:%M:%S %p", "hh:mm:ss AMPM", ":"},
        TimeFormatCase{"%l:%M:%S %p", "h:mm:ss AMPM", ":"},
        TimeFormatCase{"%p %I:%M:%S", "AMPM hh:mm:ss", ":"}, TimeFormatCase{"%r", "hh:mm:ss AMPM", ":"},
        TimeFormatCase{"%OI:%OM:%OS %p", "hh:mm:ss AMPM", ":"},
        TimeFormatCase{"%l:%M:%S\u1361%p", "h:mm:ss AMPM", ":"},
        // A time zone is passed over; a format without seconds still has its separator.
        TimeFormatCase{"%Z %I:%M:%S %p", "hh:mm:ss AMPM", ":"},
        TimeFormatCase{"%I:%M:%S %p %Z", "hh:mm:ss AMPM", ":"},
        TimeFormatCase{"kl. %H.%M %z", "hh:mm:ss", "."}, TimeFormatCase{"%R", "hh:mm:ss", ":"},
        // Words between the fields are no separator: the German one.
        TimeFormatCase{"%H\u6642%M\u5206%S\u79d2", "hh:mm:ss", ":"},
        TimeFormatCase{"%H\uc2dc %M\ubd84 %S\ucd08", "hh:mm:ss", ":"},
        TimeFormatCase{"%Hh%Mm%S", "hh:mm:ss", ":"}, TimeFormatCase{"%H:%M.%S", "hh:mm:ss", ":"},
        TimeFormatCase{"%H\u2236%M\u2236%S", "hh:mm:ss", "\u2236"},
        // No counterpart, or nothing to tell: the German setting.
        TimeFormatCase{"%OH:%OM:%OS %p", "hh:mm:ss", ":"}, TimeFormatCase{"%I:%M:%S", "hh:mm:ss", ":"},
        TimeFormatCase{"%H:%M:%S %j", "hh:mm:ss", ":"}, TimeFormatCase{"%H", "hh:mm:ss", ":"},
        TimeFormatCase{"%s", "hh:mm:ss", ":"}, TimeFormatCase{"", "hh:mm:ss", ":"}));

// One missing designator is enough for the fallback: PM is present here, but morning hours would
// have no mark.
TEST(StrftimeTimeFormat, TwelveHoursWithoutDesignatorsGiveTheGermanSetting) {
    RegionalSettings s = germanRegionalSettings();
    s.amDesignator = "";
    s.pmDesignator = "PM";
    applyStrftimeTimeFormat("%r", s);
    EXPECT_EQ(s.longTimeFormat(), "hh:mm:ss");
}

// The settings read from a locale's data; names arrive as UTF-8 whatever the locale's encoding.
struct LocaleDataCase {
    const char* locale;
    const char* shortDateFormat;
    const char* longTimeFormat;
    const char* friday;  // longDayNames[5]
    const char* march;   // longMonthNames[2]
};

void PrintTo(const LocaleDataCase& c, std::ostream* os) { *os << c.locale; }

class LocaleDataTest : public testing::TestWithParam<LocaleDataCase> {};

TEST_P(LocaleDataTest, ReadsTheLocalesFormatsAndNames) {
    const LocaleDataCase& c = GetParam();
    // Without the skip a missing locale would be read as the German fallback, so the en_US case
    // would fail and the de_DE cases would pass without having read any locale data.
    if (!localeInstalled(c.locale)) GTEST_SKIP() << c.locale << " is not installed";
    const RegionalSettings s = readRegionalSettings(c.locale);
    EXPECT_EQ(s.shortDateFormat, c.shortDateFormat);
    EXPECT_EQ(s.longTimeFormat(), c.longTimeFormat);
    EXPECT_EQ(s.longDayNames[5], c.friday);
    EXPECT_EQ(s.longMonthNames[2], c.march);
}

// The ISO-8859-1 case stores the umlaut of the March name as a single byte; expecting the same
// UTF-8 text as in the first case shows that names are converted.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleDataTest,
    testing::Values(LocaleDataCase{"de_DE.UTF-8", "dd.MM.yyyy", "hh:mm:ss", "Freitag", "M\u00e4rz"},
                    LocaleDataCase{"en_US.UTF-8", "MM/dd/yyyy", "hh:mm:ss AMPM", "Friday", "March"},
                    LocaleDataCase{"de_DE.ISO-8859-1", "dd.MM.yyyy", "hh:mm:ss", "Freitag", "M\u00e4rz"}));

// What a user of each locale sees: the date in the refusal text and the time text.
struct LocaleCase {
    const char* locale;
    const char* refusalDate;  // 30 November 2026
    const char* timeText;     // 18:04:09
};

void PrintTo(const LocaleCase& c, std::ostream* os) { *os << c.locale; }

class InstalledLocaleTest : public testing::TestWithParam<LocaleCase> {};

TEST_P(InstalledLocaleTest, GivesTheLocalesDateAndTime) {
    const LocaleCase& c = GetParam();
    // xx_YY.UTF-8 is in the list because it does not exist: it must run and give the German texts,
    // so it is exempt from the skip. The string_view makes the comparison look at the characters
    // rather than at pointers.
    if (std::string_view(c.locale) != "xx_YY.UTF-8" && !localeInstalled(c.locale))
        GTEST_SKIP() << c.locale << " is not installed";
    const RegionalSettings s = readRegionalSettings(c.locale);
    // The sentence stays German for every locale; only the date inside it follows the settings.
    EXPECT_EQ(refusalText({2026, 11, 30}, s), std::string("Heute ist erst der ") + c.refusalDate +
                                                  ". Du wirst doch nicht schummeln wollen???");
    std::string time;
    formatTimeText(time, {18, 4, 9, 0}, s);
    EXPECT_EQ(time, c.timeText);
}

// The ar_SA date holds the names of weekday and month, so the weekday has to be worked out from
// the date: 30 November 2026 is a Monday. With a 12-hour clock 18 becomes 06 followed by the
// locale's own designator, as in hi_IN and my_MM.
INSTANTIATE_TEST_SUITE_P(
    Locales, InstalledLocaleTest,
    testing::Values(
        LocaleCase{"de_DE.UTF-8", "30.11.2026", "18:04:09"},
        LocaleCase{"en_US.UTF-8", "11/30/2026", "06:04:09 PM"},
        LocaleCase{"cs_CZ.UTF-8", "30.11.2026", "18:04:09"},
        LocaleCase{"ca_ES.UTF-8", "30/11/26", "18:04:09"},
        LocaleCase{"hi_IN", "30/11/26", "06:04:09 \u0905\u092a\u0930\u093e\u0939\u094d\u0928"},
        LocaleCase{"ja_JP.UTF-8", "2026\u5e7411\u670830\u65e5", "18:04:09"},
        LocaleCase{"ja_JP.eucjp", "2026\u5e7411\u670830\u65e5", "18:04:09"},
        LocaleCase{"ko_KR.UTF-8", "2026\ub144 11\uc6d4 30\uc77c", "18:04:09"},
        LocaleCase{"my_MM", "2026 \u1014\u102d\u102f 30 \u1010\u1014\u1004\u103a\u1039\u101c\u102c",
                   "06:04:09 \u100a\u1014\u1031"},
        LocaleCase{"ar_SA.UTF-8",
                   "\u0627\u0644\u0625\u062b\u0646\u064a\u0646 30 \u0646\u0648\u0641\u0645\u0628\u0631 2026",
                   "18:04:09"},
        LocaleCase{"hy_AM", "11/30/26", "18:04:09"}, LocaleCase{"C", "30.11.2026", "18:04:09"},
        LocaleCase{"xx_YY.UTF-8", "30.11.2026", "18:04:09"}));

// A percent sign left in the text points to a conversion that was not translated; a literal one
// fails the check as well.
bool onScreenSafe(const std::string& text) {
    return isValidUtf8(text) && text.find('%') == std::string::npos;
}

// Every locale on this machine: the texts that reach the screen are valid UTF-8 and hold no
// conversion of the C library, for every month and every hour.
TEST(InstalledLocales, GiveTextsFitForTheScreen) {
    // A stream from popen has to be closed with pclose, which also waits for the child process.
    std::unique_ptr<FILE, int (*)(FILE*)> list(popen("locale -a", "r"), pclose);
    ASSERT_NE(list, nullptr);
    std::vector<std::string> names;
    // fgets keeps the newline, and a name that carried it would match no locale; strcspn gives the
    // length up to it, or the full length where there is none.
    for (char line[256]; std::fgets(line, sizeof line, list.get()) != nullptr;)
        names.emplace_back(line, std::strcspn(line, "\n"));
    // With only a few locales installed the loop below would pass while checking next to nothing,
    // so that counts as a failure.
    ASSERT_GT(names.size(), 100u) << "locales-all is a test dependency";
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const RegionalSettings s = readRegionalSettings(name);
        std::string text;
        for (std::uint16_t month = 1; month <= 12; ++month) {
            ASSERT_TRUE(onScreenSafe(refusalText({2026, month, 7}, s)));
            formatDateSentence(text, {2026, month, 7}, s);
            ASSERT_TRUE(onScreenSafe(text)) << text;
        }
        // All 24 hours, so that both the morning and the evening designator of a 12-hour locale
        // reach the check.
        for (std::uint16_t hour = 0; hour < 24; ++hour) {
            formatTimeText(text, {hour, 4, 9, 0}, s);
            ASSERT_TRUE(onScreenSafe(text)) << text;
        }
    }
}

TEST(SystemRegionalSettings, LocaleNameFollowsLcAllThenLcTimeThenLang) {
    // Keeps whether the variable was set beside its value, because unset and empty are restored
    // differently. The value is copied into a string since getenv's pointer need not survive a
    // later setenv.
    const auto keep = [](const char* name) {
        const char* v = getenv(name);
        return std::pair<std::string, bool>(v ? v : "", v != nullptr);
    };
    const auto saved = {std::pair{"LC_ALL", keep("LC_ALL")}, std::pair{"LC_TIME", keep("LC_TIME")},
                        std::pair{"LANG", keep("LANG")}};
    setenv("LANG", "de_DE.UTF-8", 1);
    setenv("LC_TIME", "en_US.UTF-8", 1);
    unsetenv("LC_ALL");
    // EXPECT rather than ASSERT throughout: an ASSERT would leave the test at once and skip the
    // restoring loop at the end.
    EXPECT_EQ(timeLocaleName(), "en_US.UTF-8");
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    EXPECT_EQ(timeLocaleName(), "fr_FR.UTF-8");
    unsetenv("LC_ALL");
    unsetenv("LC_TIME");
    EXPECT_EQ(timeLocaleName(), "de_DE.UTF-8");
    // The environment belongs to the whole process, so tests that run later would otherwise see
    // these values.
    for (const auto& [name, value] : saved) {
        if (value.second)
            setenv(name, value.first.c_str(), 1);
        else
            unsetenv(name);
    }
}

}  // namespace
}  // namespace advent

#include <gtest/gtest.h>
#include <locale.h>

#include "system_regional_settings.h"

namespace advent {
namespace {

bool localeInstalled(const char* name) {
    locale_t locale = newlocale(LC_TIME_MASK, name, nullptr);
    if (locale == nullptr) return false;
    freelocale(locale);
    return true;
}

TEST(RegionalSettings, PlainCLocaleAndUnknownLocalesGiveGermanSettings) {
    for (const char* name : {"C", "POSIX", "C.UTF-8", "", "xx_YY.UTF-8"}) {
        const RegionalSettings s = readRegionalSettings(name);
        EXPECT_EQ(s.shortDateFormat, "dd.MM.yyyy") << name;
        EXPECT_EQ(s.longDayNames[5], "Freitag") << name;
        EXPECT_EQ(s.longMonthNames[11], "Dezember") << name;
        EXPECT_EQ(s.longTimeFormat(), "hh:mm:ss") << name;
    }
}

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
    char separator;
};

void PrintTo(const DateFormatCase& c, std::ostream* os) { *os << c.strftime; }

class StrftimeDateFormatTest : public testing::TestWithParam<DateFormatCase> {};

TEST_P(StrftimeDateFormatTest, BecomesADatePicture) {
    RegionalSettings s = germanRegionalSettings();
    applyStrftimeDateFormat(GetParam().strftime, s);
    EXPECT_EQ(s.shortDateFormat, GetParam().picture);
    EXPECT_EQ(s.dateSeparator, GetParam().separator);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, StrftimeDateFormatTest,
    testing::Values(DateFormatCase{"%d.%m.%Y", "dd.MM.yyyy", '.'},
                    DateFormatCase{"%m/%d/%Y", "MM/dd/yyyy", '/'}, DateFormatCase{"%D", "MM/dd/yy", '/'},
                    DateFormatCase{"%F", "yyyy-MM-dd", '-'}, DateFormatCase{"%e. %B %Y", "d. MMMM yyyy", '.'},
                    DateFormatCase{"%Y\u5e74%m\u6708%d\u65e5", "yyyy\u5e74MM\u6708dd\u65e5", '.'},
                    DateFormatCase{"%d de %b", "dd \"de\" MMM", '.'},
                    DateFormatCase{"%Ey %Q", "yy \"%Q\"", '.'}));

struct TimeFormatCase {
    const char* strftime;
    const char* longTimeFormat;
    char separator;
};

void PrintTo(const TimeFormatCase& c, std::ostream* os) { *os << c.strftime; }

class StrftimeTimeFormatTest : public testing::TestWithParam<TimeFormatCase> {};

TEST_P(StrftimeTimeFormatTest, GivesTheHourForm) {
    RegionalSettings s = germanRegionalSettings();
    applyStrftimeTimeFormat(GetParam().strftime, s);
    EXPECT_EQ(s.longTimeFormat(), GetParam().longTimeFormat);
    EXPECT_EQ(s.timeSeparator, GetParam().separator);
}

INSTANTIATE_TEST_SUITE_P(Formats, StrftimeTimeFormatTest,
                         testing::Values(TimeFormatCase{"%T", "hh:mm:ss", ':'},
                                         TimeFormatCase{"%H.%M.%S", "hh:mm:ss", '.'},
                                         TimeFormatCase{"%k:%M:%S", "h:mm:ss", ':'},
                                         TimeFormatCase{"%I:%M:%S %p", "hh:mm:ss AMPM", ':'},
                                         TimeFormatCase{"%l:%M:%S %p", "h:mm:ss AMPM", ':'},
                                         TimeFormatCase{"%p %I:%M:%S", "AMPM hh:mm:ss", ':'}));

TEST(SystemRegionalSettings, ReadsGermanLocaleData) {
    if (!localeInstalled("de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    const RegionalSettings s = readRegionalSettings("de_DE.UTF-8");
    EXPECT_EQ(s.shortDateFormat, "dd.MM.yyyy");
    EXPECT_EQ(s.longTimeFormat(), "hh:mm:ss");
    EXPECT_EQ(s.longDayNames[5], "Freitag");
    EXPECT_EQ(s.longMonthNames[2], "M\u00e4rz");
}

TEST(SystemRegionalSettings, ReadsAmericanLocaleData) {
    if (!localeInstalled("en_US.UTF-8")) GTEST_SKIP() << "locale en_US.UTF-8 is not installed";
    const RegionalSettings s = readRegionalSettings("en_US.UTF-8");
    EXPECT_EQ(s.shortDateFormat, "MM/dd/yyyy");
    EXPECT_EQ(s.dateSeparator, '/');
    EXPECT_EQ(s.longTimeFormat(), "hh:mm:ss AMPM");
    EXPECT_EQ(s.pmDesignator, "PM");
    EXPECT_EQ(s.longDayNames[5], "Friday");
}

TEST(SystemRegionalSettings, ConvertsLatinOneNamesToUtf8) {
    if (!localeInstalled("de_DE.ISO-8859-1")) GTEST_SKIP() << "locale de_DE.ISO-8859-1 is not installed";
    EXPECT_EQ(readRegionalSettings("de_DE.ISO-8859-1").longMonthNames[2], "M\u00e4rz");
}

TEST(SystemRegionalSettings, LocaleNameFollowsLcAllThenLcTimeThenLang) {
    const auto keep = [](const char* name) {
        const char* v = getenv(name);
        return std::pair<std::string, bool>(v ? v : "", v != nullptr);
    };
    const auto saved = {std::pair{"LC_ALL", keep("LC_ALL")}, std::pair{"LC_TIME", keep("LC_TIME")},
                        std::pair{"LANG", keep("LANG")}};
    setenv("LANG", "de_DE.UTF-8", 1);
    setenv("LC_TIME", "en_US.UTF-8", 1);
    unsetenv("LC_ALL");
    EXPECT_EQ(timeLocaleName(), "en_US.UTF-8");
    setenv("LC_ALL", "fr_FR.UTF-8", 1);
    EXPECT_EQ(timeLocaleName(), "fr_FR.UTF-8");
    unsetenv("LC_ALL");
    unsetenv("LC_TIME");
    EXPECT_EQ(timeLocaleName(), "de_DE.UTF-8");
    for (const auto& [name, value] : saved) {
        if (value.second)
            setenv(name, value.first.c_str(), 1);
        else
            unsetenv(name);
    }
}

}  // namespace
}  // namespace advent

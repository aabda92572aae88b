// Windows' date and time pictures, as GetLocaleInfoEx gives them for a user's settings, read into
// the texts a user of that setting sees: the date in the refusal text and the clock.
#include <gtest/gtest.h>

#include "doors.h"
#include "status_texts.h"
#include "windows_picture.h"

namespace advent {
namespace {

// Letter case and run length both count: MM is the month and mm the minutes, while HH is the
// 24-hour and hh the 12-hour clock. A single letter becomes the conversion with a dash, which
// drops the leading zero, so M gives %-m and MM gives %m.
TEST(WindowsPicture, FieldsBecomeConversionsAndTextStaysText) {
    EXPECT_EQ(strftimeFromWindowsPicture("dd.MM.yyyy"), "%d.%m.%Y");
    EXPECT_EQ(strftimeFromWindowsPicture("M/d/yy"), "%-m/%-d/%y");
    EXPECT_EQ(strftimeFromWindowsPicture("dddd, d. MMMM yyyy"), "%A, %-d. %B %Y");
    EXPECT_EQ(strftimeFromWindowsPicture("h:mm:ss tt"), "%-I:%M:%S %p");
    EXPECT_EQ(strftimeFromWindowsPicture("HH 'h' mm 'min' ss 's'"), "%H h %M min %S s");
    // A doubled quote outside quoted text stands for one apostrophe, so ''yy gives '%y. The
    // percent sign has to come out doubled, or strftime would take it for the start of a
    // conversion.
    EXPECT_EQ(strftimeFromWindowsPicture("'Tag' d, ''yy, 100%"), "Tag %-d, '%y, 100%%");
    EXPECT_EQ(strftimeFromWindowsPicture("h 'o''clock'"), "%-I o'clock");
    // A quote that is never closed runs to the end of the picture.
    EXPECT_EQ(strftimeFromWindowsPicture("'ohne Ende"), "ohne Ende");
    // One field without a conversion, here the era gg, makes the whole picture yield nothing
    // rather than a text with a gap.
    EXPECT_EQ(strftimeFromWindowsPicture("gg yyyy/MM/dd"), std::nullopt);
}

// What a user's settings hold (as Windows 10 and Wine give them) and what the program then shows.
struct WindowsSettingsCase {
    const char* name;
    const char* shortDate;
    const char* longTime;
    const char* am;
    const char* pm;
    const char* refusalDate;  // 30 November 2026
    const char* morning;      // 08:04:09
    const char* evening;      // 18:04:09
};

// GoogleTest finds this by its name and argument type; without it a failing case would be printed
// as raw bytes.
void PrintTo(const WindowsSettingsCase& c, std::ostream* os) { *os << c.name; }

class WindowsSettingsTest : public testing::TestWithParam<WindowsSettingsCase> {};

TEST_P(WindowsSettingsTest, GiveTheUsersDateAndTime) {
    const WindowsSettingsCase& c = GetParam();
    // Starting from the German settings gives the cases German day and month names, and a date to
    // fall back on: the picture with an era still shows 30.11.2026.
    RegionalSettings s = germanRegionalSettings();
    s.amDesignator = c.am;
    s.pmDesignator = c.pm;
    applyWindowsDateFormat(c.shortDate, s);
    applyWindowsTimeFormat(c.longTime, s);
    EXPECT_EQ(refusalText({2026, 11, 30}, s), std::string("Heute ist erst der ") + c.refusalDate +
                                                  ". Du wirst doch nicht schummeln wollen???");
    std::string time;
    formatTimeText(time, {8, 4, 9, 0}, s);
    EXPECT_EQ(time, c.morning);
    formatTimeText(time, {18, 4, 9, 0}, s);
    EXPECT_EQ(time, c.evening);
}

// The unusual cases carry the rules. Quoted unit texts in a time picture do not reach the clock,
// so fr-CA shows 08:04:09. A 12-hour picture with empty designators shows 18:04:09, since 6:04:09
// alone could be morning or evening.
INSTANTIATE_TEST_SUITE_P(
    Settings, WindowsSettingsTest,
    testing::Values(WindowsSettingsCase{"de-DE", "dd.MM.yyyy", "HH:mm:ss", "", "", "30.11.2026", "08:04:09",
                                        "18:04:09"},
                    WindowsSettingsCase{"en-US", "M/d/yyyy", "h:mm:ss tt", "AM", "PM", "11/30/2026",
                                        "8:04:09 AM", "6:04:09 PM"},
                    WindowsSettingsCase{"ja-JP", "yyyy/MM/dd", "H:mm:ss", "\u5348\u524d", "\u5348\u5f8c",
                                        "2026/11/30", "8:04:09", "18:04:09"},
                    WindowsSettingsCase{"ar-SA", "dd/MM/yy", "hh:mm:ss tt", "\u0635", "\u0645", "30/11/26",
                                        "08:04:09 \u0635", "06:04:09 \u0645"},
                    WindowsSettingsCase{"fr-CA", "yyyy-MM-dd", "HH 'h' mm 'min' ss 's'", "", "", "2026-11-30",
                                        "08:04:09", "18:04:09"},
                    WindowsSettingsCase{"de-CH, a custom short date", "ddd, d. MMM ''yy", "HH.mm.ss", "", "",
                                        "Mo, 30. Nov '26", "08.04.09", "18.04.09"},
                    WindowsSettingsCase{"a 12-hour time without designators", "dd.MM.yyyy", "h:mm:ss tt", "",
                                        "", "30.11.2026", "08:04:09", "18:04:09"},
                    WindowsSettingsCase{"an era", "gg y/M/d", "tt h:mm:ss", "AM", "PM", "30.11.2026",
                                        "AM 8:04:09", "PM 6:04:09"}),
    [](const testing::TestParamInfo<WindowsSettingsCase>& param) {
        // GoogleTest allows only letters, digits and underscores in these names, so the index is
        // used instead of texts like "de-DE".
        return "case" + std::to_string(param.index);
    });

}  // namespace
}  // namespace advent

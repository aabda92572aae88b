// Access letters of the menus, the size rule and the error box text.
#include <gtest/gtest.h>

#include "access_letters.h"
#include "doors.h"
#include "error_text.h"
#include "layout.h"
#include "placement.h"
#include "utf8.h"

namespace advent {
namespace {

using Positions = std::vector<std::optional<std::size_t>>;

// Checks small functions that work on their arguments alone, each by inputs beside the expected
// result; no window or file is needed. In the menu tests a position counts from 0 within its own
// entry, and nullopt marks an entry that gets no access letter, such as the separator "-".
TEST(AccessLetters, CalendarMenus) {
    EXPECT_EQ(accessLetterPositions({"Adventskalender", "www.tannhelm.example"}), (Positions{0, 0}));
    EXPECT_EQ(accessLetterPositions({"Info", "-", "Beenden"}), (Positions{0, std::nullopt, 0}));
}

TEST(AccessLetters, SkipLettersTakenEarlierAndOddCharacters) {
    // A leading 'a' is taken by "Adventskalender": the next free letter wins.
    EXPECT_EQ(accessLetterPositions({"Adventskalender", "adventskalender.example"}), (Positions{0, 1}));
    // The a is taken and the hyphen cannot serve, which leaves d at position 2. Digits do count,
    // as the next line shows, but ä does not: with its a taken as well, "&.äa" goes without a
    // letter.
    EXPECT_EQ(accessLetterPositions({"Adventskalender", "a-d.example"}), (Positions{0, 2}));
    EXPECT_EQ(accessLetterPositions({"Adventskalender", "2030.example"}), (Positions{0, 0}));
    EXPECT_EQ(accessLetterPositions({"Adventskalender", "&.\u00e4a"}), (Positions{0, std::nullopt}));
    EXPECT_EQ(accessLetterPositions({"Adventskalender", "-.&b"}), (Positions{0, 3}));
}

TEST(AccessLetters, MarkingEscapesLiteralAmpersands) {
    EXPECT_EQ(markAccessLetter("Info", 0), "&Info");
    EXPECT_EQ(markAccessLetter("www.x.example", 0), "&www.x.example");
    // The position refers to the text before escaping: the literal ampersand is doubled and the
    // mark then stands before the D, giving R, &&, &D.
    EXPECT_EQ(markAccessLetter("R&D", 2), "R&&&D");
    EXPECT_EQ(markAccessLetter("a&b", std::nullopt), "a&&b");
}

TEST(SizeRule, IsTheBoundingRectangleOfTheVisibleBoxes) {
    const Box background{0, 0, 801, 601}, statusBar{0, 600, 801, 19}, finale{0, 0, 800, 600};
    EXPECT_EQ(clientSizeFor({background, statusBar}), kCalendarClientSize);
    EXPECT_EQ(clientSizeFor({background, finale, statusBar, {655, 470, 100, 100}}), kCalendarClientSize);
    EXPECT_EQ(clientSizeFor({finale}), (Size{800, 600}));
    // The size is measured from the origin, not from the box's own corner: 10 + 30 wide and 20 +
    // 40 high. In the same way the status bar reaches down to 600 + 19 = 619, although it overlaps
    // the background by one row.
    EXPECT_EQ(clientSizeFor({{10, 20, 30, 40}}), (Size{40, 60}));
    EXPECT_EQ(clientSizeFor({}), (Size{0, 0}));
}

// The calendar's frame (817 x 681 device-independent pixels) on today's screens less a taskbar.
TEST(Placement, TheFrameStaysAtItsCornerAt96DpiAndFitsTheScreenWhereItIsDenser) {
    const Point corner{188, 296};
    const Size frame{817, 681};
    struct Screen {
        const char* name;
        Box available;
        bool standardDensity;
        Point place;
    };
    // Where the screen is denser, the place moves up or left just far enough: 825 - 681 = 144, and
    // with the taskbar at the top 32 + 688 - 681 = 39. If the frame is larger than the area, its
    // top or left edge wins: 600 - 681 is negative, so 0.
    const Screen screens[] = {
        {"1024 x 768 at 96 dpi: cut off below, as designed", {0, 0, 1024, 728}, true, {188, 296}},
        {"1920 x 1080 at 96 dpi", {0, 0, 1920, 1032}, true, {188, 296}},
        {"1920 x 1080 at 120 dpi", {0, 0, 1536, 825}, false, {188, 144}},
        {"1920 x 1080 at 144 dpi", {0, 0, 1280, 688}, false, {188, 7}},
        {"2880 x 1800 at 192 dpi", {0, 0, 1440, 876}, false, {188, 195}},
        {"3840 x 2160 at 144 dpi: room enough", {0, 0, 2560, 1408}, false, {188, 296}},
        {"lower than the frame: its top at the area's top", {0, 0, 1280, 600}, false, {188, 0}},
        {"narrower than the frame: its left at the area's left", {0, 0, 800, 1000}, false, {0, 296}},
        {"1920 x 1080 at 144 dpi, the taskbar at the top", {0, 32, 1280, 688}, false, {188, 39}},
        {"too low for the frame, the taskbar at the top", {0, 40, 1280, 600}, false, {188, 40}},
    };
    for (const Screen& screen : screens)
        EXPECT_EQ(fittedPlace(corner, frame, screen.available, screen.standardDensity), screen.place)
            << screen.name;
}

TEST(ErrorBoxText, AddsAFullStopAfterCharactersAboveIt) {
    // The last character decides by its code: above the full stop's 2E, as with 7, ? or n, a stop
    // is added; at or below it, as with the comma, hyphen, blank, ! or ), the text stays. The ß
    // ends in byte 9F, which must not be taken as a negative char. Empty text stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"In /x/Daten.ini kann nicht geschrieben werden", "In /x/Daten.ini kann nicht geschrieben werden."},
        {"Fehler 7", "Fehler 7."},
        {"Wirklich?", "Wirklich?."},
        {"Gr\u00fc\u00df", "Gr\u00fc\u00df."},
        {"Ende.", "Ende."},
        {"Komma,", "Komma,"},
        {"Strich-", "Strich-"},
        {"Blank ", "Blank "},
        {"Ruf!", "Ruf!"},
        {"(Klammer)", "(Klammer)"},
        {"", ""}};
    for (const auto& [message, shown] : cases) EXPECT_EQ(errorBoxText(message), shown) << message;
}

TEST(Utf8, AcceptsWellFormedTextOnly) {
    for (const char* good : {"", "Dezember", "M\u00e4rz", "\u6642", "\U0001f384", "\uffff", "\U0010ffff"})
        EXPECT_TRUE(isValidUtf8(good)) << good;
    // In turn: a lone continuation byte, a character cut off, three overlong forms, the surrogate
    // D800, another overlong form, a value just past 10FFFF, two bytes that never occur, and the 時
    // from above without its last byte.
    for (const char* bad : {"\x80", "a\xC3", "\xC0\x80", "\xC1\xBF", "\xE0\x80\x80", "\xED\xA0\x80",
                            "\xF0\x80\x80\x80", "\xF4\x90\x80\x80", "\xF5\x80\x80\x80", "\xFF", "18\xe6\x99"})
        EXPECT_FALSE(isValidUtf8(bad)) << bad;
}

}  // namespace
}  // namespace advent

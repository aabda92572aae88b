/*
 * Checks the rules of the calendar without a window: which doors open on a given day, where they
 * lie, which of them have a content picture, and what the refusal says. The date rule and the
 * refusal run over tables of cases, each holding the day and the expected outcome. The door table
 * is walked through door(n) and compared with itself, pair by pair.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "doors.h"
#include "regional_settings.h"

namespace advent {
namespace {

struct DoorRuleCase {
    Date today;
    int lastOpenDoor;  // doors 1..lastOpenDoor open, the others refuse
};

void PrintTo(const DoorRuleCase& c, std::ostream* os) {
    *os << c.today.day << '.' << c.today.month << '.' << c.today.year;
}

class DoorRuleTest : public testing::TestWithParam<DoorRuleCase> {};

TEST_P(DoorRuleTest, OpensExactlyTheDoorsWhoseDayHasCome) {
    const DoorRuleCase& c = GetParam();
    // Comparing the two truth values tests both directions at once: a door that opens too early
    // fails just as one that stays shut too long. With lastOpenDoor 0, every door must refuse.
    for (int n = 1; n <= kDoorCount; ++n) EXPECT_EQ(mayOpen(n, c.today), n <= c.lastOpenDoor) << "door " << n;
}

// The month counts as well as the day: 15 January opens nothing, although 15 December would open
// fifteen doors. From the 24th to the end of December all are open. The year plays no part, as 10
// December 2030 gives 10.
INSTANTIATE_TEST_SUITE_P(Dates, DoorRuleTest,
                         testing::Values(DoorRuleCase{{2005, 11, 30}, 0}, DoorRuleCase{{2005, 12, 1}, 1},
                                         DoorRuleCase{{2005, 12, 7}, 7}, DoorRuleCase{{2005, 12, 24}, 24},
                                         DoorRuleCase{{2005, 12, 25}, 24}, DoorRuleCase{{2005, 12, 31}, 24},
                                         DoorRuleCase{{2006, 1, 15}, 0}, DoorRuleCase{{2030, 12, 10}, 10},
                                         DoorRuleCase{{2026, 7, 31}, 0}));

TEST(DoorTable, HoldsTwentyFourDistinctDoorsInsideTheLandscapeWithoutOverlap) {
    for (int n = 1; n <= kDoorCount; ++n) {
        const Door& d = door(n);
        EXPECT_EQ(d.number, n);
        EXPECT_GE(d.left, 10);
        EXPECT_GE(d.top, 10);
        EXPECT_LE(d.left + kDoorSize, 780);
        EXPECT_LE(d.top + kDoorSize, 585);
        // Starting at n + 1 compares each pair once and never a door with itself: 24 * 23 / 2 =
        // 276 pairs.
        for (int m = n + 1; m <= kDoorCount; ++m) {
            const Door& e = door(m);
            // Two squares overlap only if their ranges cross both sideways and downwards. The
            // comparisons are strict, so doors that merely share an edge are allowed.
            const bool overlap = d.left < e.left + kDoorSize && e.left < d.left + kDoorSize &&
                                 d.top < e.top + kDoorSize && e.top < d.top + kDoorSize;
            EXPECT_FALSE(overlap) << "doors " << n << " and " << m;
        }
    }
    EXPECT_EQ(door(5).left, 515);
    EXPECT_EQ(door(5).top, 110);
    EXPECT_EQ(door(24).motif, DoorMotif::Bells);
    // Numbers on either side of 1 to 24 must throw instead of reading outside the table.
    EXPECT_THROW(door(0), std::out_of_range);
    EXPECT_THROW(door(25), std::out_of_range);
}

TEST(DoorTable, ContentPicturesAreCreatedOnceEachForDoorsOneToTwentyThree) {
    // The set drops duplicates. If 23 different whole numbers remain, with 1 the smallest and 23
    // the largest, then none between them is missing.
    const std::set<int> doors(kContentPictureOrder.begin(), kContentPictureOrder.end());
    EXPECT_EQ(doors.size(), 23u);
    EXPECT_EQ(*doors.begin(), 1);
    EXPECT_EQ(*doors.rbegin(), 23);
}

// The refusal names today in the user's short date format, and keeps its German words.
struct RefusalCase {
    const char* shortDateFormat;
    const char* dateSeparator;
    Date today;
    const char* shownDate;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.shortDateFormat << " on " << c.shownDate; }

class RefusalTextTest : public testing::TestWithParam<RefusalCase> {};

TEST_P(RefusalTextTest, NamesTodayInTheShortDateFormat) {
    const RefusalCase& c = GetParam();
    // Only the date format and its separator are replaced, so any difference in the sentence comes
    // from these two.
    RegionalSettings settings = germanRegionalSettings();
    settings.shortDateFormat = c.shortDateFormat;
    settings.dateSeparator = c.dateSeparator;
    EXPECT_EQ(refusalText(c.today, settings),
              std::string("Heute ist erst der ") + c.shownDate + ". Du wirst doch nicht schummeln wollen???");
}

// "M/d/yyyy" puts the month first and pads nothing, so 3 December reads "12/3/2005", while
// "dd.MM.yyyy" gives "03.12.2005". Days in November and January are included because the refusal
// is also needed outside December.
INSTANTIATE_TEST_SUITE_P(Formats, RefusalTextTest,
                         testing::Values(RefusalCase{"dd.MM.yyyy", ".", {2005, 12, 3}, "03.12.2005"},
                                         RefusalCase{"dd.MM.yyyy", ".", {2005, 11, 30}, "30.11.2005"},
                                         RefusalCase{"dd.MM.yyyy", ".", {2006, 1, 15}, "15.01.2006"},
                                         RefusalCase{"M/d/yyyy", "/", {2005, 12, 3}, "12/3/2005"},
                                         // letters that are no token are copied unchanged
                                         RefusalCase{"dd.MM.yyyy xq", ".", {2005, 12, 3}, "03.12.2005 xq"}));

}  // namespace
}  // namespace advent

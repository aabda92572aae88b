#pragma once

#include <array>
#include <string>

#include "date_time.h"
#include "layout.h"
#include "placement.h"
#include "regional_settings.h"

namespace advent {

inline constexpr int kDoorCount = 24;
inline constexpr int kFinaleDoor = 24;
inline constexpr int kDoorSize = 100;

// Where the calendar window stands on the screen: its frame's outer top-left corner.
inline constexpr Point kCalendarFrameCorner{188, 296};
// The calendar's client area, which the landscape and the status bar fill and the doors lie in.
inline constexpr Size kCalendarClientSize{801, 619};

enum class DoorMotif { Plain, WreathTwoCandles, SantaClaus, WreathThreeCandles, WreathFourCandles, Bells };

// Where door N lies on the calendar and what its cover shows.
struct Door {
    int number;
    int left;
    int top;
    DoorMotif motif;
};

// The 24 doors in number order.
extern const std::array<Door, kDoorCount> kDoors;

// The order in which the content pictures are created (and stacked) beneath the covers.
extern const std::array<int, kDoorCount - 1> kContentPictureOrder;

const Door& door(int number);

// Door N may open on day D of month M exactly when M is 12 and D >= N, in any year.
bool mayOpen(int doorNumber, const Date& today);

// The scolding text shown for a refused click, with today's date in the short date format.
std::string refusalText(const Date& today, const RegionalSettings& settings);

}  // namespace advent

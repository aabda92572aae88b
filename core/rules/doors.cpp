/*
 * Answers where each door lies, whether it may open today and what a refused click is told.
 * Today's date comes from the caller, so the rules read no clock.
 */
#include "doors.h"

#include <stdexcept>

#include "date_time_format.h"

namespace advent {

using enum DoorMotif;

const std::array<Door, kDoorCount> kDoors = {{
    {1, 20, 15, Plain},
    {2, 155, 10, Plain},
    {3, 270, 30, Plain},
    {4, 395, 45, WreathTwoCandles},
    {5, 515, 110, Plain},
    {6, 655, 90, SantaClaus},
    {7, 10, 130, Plain},
    {8, 145, 140, Plain},
    {9, 275, 165, Plain},
    {10, 405, 180, Plain},
    {11, 535, 240, WreathThreeCandles},
    {12, 680, 210, Plain},
    {13, 40, 245, Plain},
    {14, 160, 275, Plain},
    {15, 285, 315, Plain},
    {16, 410, 330, Plain},
    {17, 650, 335, Plain},
    {18, 15, 370, WreathFourCandles},
    {19, 50, 485, Plain},
    {20, 165, 430, Plain},
    {21, 285, 470, Plain},
    {22, 410, 485, Plain},
    {23, 530, 400, Plain},
    {24, 655, 470, Bells},
}};

// Holds 1 to 23 once each; door 24 has no entry, hence kDoorCount - 1.
const std::array<int, kDoorCount - 1> kContentPictureOrder = {1,  2,  3,  4,  7, 8,  9,  12, 11, 5,  20, 13,
                                                              14, 15, 10, 22, 6, 18, 19, 21, 16, 17, 23};

const Door& door(int number) {
    // The table index is number - 1, so kDoors must stay in number order; 0 and 25 throw.
    if (number < 1 || number > kDoorCount) throw std::out_of_range("no door " + std::to_string(number));
    return kDoors[static_cast<std::size_t>(number - 1)];
}

// On 6 December doors 1 to 6 may open, from the 24th to the 31st all of them, and on 1 January
// none again.
bool mayOpen(int doorNumber, const Date& today) {
    // The opening date is day N of December; only month and day are compared.
    constexpr std::uint16_t december = 12;
    const auto doorDay = static_cast<std::uint16_t>(doorNumber);
    return today.month == december && doorDay <= today.day;
}

std::string refusalText(const Date& today, const RegionalSettings& settings) {
    return "Heute ist erst der " + formatDateTime(settings.shortDateFormat, {today, {}}, settings) +
           ". Du wirst doch nicht schummeln wollen???";
}

}  // namespace advent

#pragma once

#include <string>
#include <string_view>

#include "date_time.h"
#include "regional_settings.h"

namespace advent {

// Renders a date and time through a picture such as "dd.mm.yyyy" or "hh:nn:ss AMPM".
//
// Letters count without regard to case; a run of one letter is one token:
//   d dd       day without / with leading zero     ddd dddd (or longer)  short / long weekday
//   m mm       month number                        mmm / mmmm (or longer) short / long month
//   yy / yyyy  two-digit / four-digit year (runs of 1..2 / 3 or more)
//   h hh       hour (12-hour when the picture holds AMPM)
//   n nn       minutes; m and mm are minutes too when the nearest token before them is an hour
//   s ss       seconds                             AMPM  the AM or PM designator
//   /          date separator                      :     time separator
// Text in double or single quotes is copied without its quotes; a quote without a closing
// partner copies the rest of the picture. Every other character is copied unchanged.
std::string formatDateTime(std::string_view picture, const DateTime& moment,
                           const RegionalSettings& settings);

// The same, written into `out` (cleared first), which keeps its capacity from call to call.
void formatDateTime(std::string& out, std::string_view picture, const DateTime& moment,
                    const RegionalSettings& settings);

}  // namespace advent

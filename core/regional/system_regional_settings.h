#pragma once

#include "regional_settings.h"

namespace advent {

// The running user's date and time settings as the operating system holds them, read afresh:
// on POSIX systems from the C library's locale data (posix_locale_settings.h), on Windows from
// the user's regional settings. Whatever cannot be read is German.
RegionalSettings readUserRegionalSettings();

}  // namespace advent

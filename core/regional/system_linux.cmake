# The clock and the regional settings from POSIX (the C library's locales).
target_sources(advent_regional PRIVATE clock_posix.cpp system_regional_settings_posix.cpp)

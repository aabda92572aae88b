# The clock and the regional settings from Windows.
target_sources(advent_regional PRIVATE clock_windows.cpp system_regional_settings_windows.cpp)

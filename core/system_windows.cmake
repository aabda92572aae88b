# The core's files for Windows.
target_sources(advent_core PRIVATE
    clock_windows.cpp
    executable_path_windows.cpp
    stored_file_windows.cpp
    system_regional_settings_windows.cpp
    windows_text.cpp)

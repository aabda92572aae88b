# The core's files for Windows (advapi32: the owner of the temporaries beside the file).
target_sources(advent_core PRIVATE
    clock_windows.cpp
    executable_path_windows.cpp
    stored_file_windows.cpp
    system_regional_settings_windows.cpp
    windows_text.cpp)
target_link_libraries(advent_core PRIVATE advapi32)

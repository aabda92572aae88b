# The core's files for Linux: POSIX calls, and Linux's own where the stored file needs them
# (stored_file_linux*.cpp).
target_sources(advent_core PRIVATE
    clock_posix.cpp
    executable_path_linux.cpp
    stored_file_linux.cpp
    stored_file_linux_carry.cpp
    stored_file_linux_walk.cpp
    stored_file_posix.cpp
    system_regional_settings_posix.cpp)

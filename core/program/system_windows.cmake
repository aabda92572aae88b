# The program's path from Windows.
target_sources(advent_program PRIVATE executable_path_windows.cpp)

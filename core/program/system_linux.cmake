# The program's path from Linux's /proc.
target_sources(advent_program PRIVATE executable_path_linux.cpp)

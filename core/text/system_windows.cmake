# Windows' calls take UTF-16.
target_sources(advent_text PRIVATE windows_text.cpp)

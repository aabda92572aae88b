# The program's files for Linux: a display is checked for before Qt starts.
target_sources(adventskalender PRIVATE display_check_posix.cpp)

# POSIX calls, and Linux's own where the stored file needs them (stored_file_linux*.cpp).
target_sources(advent_stored_file PRIVATE stored_file_posix.cpp stored_file_linux.cpp stored_file_linux_carry.cpp
                                          stored_file_linux_walk.cpp)

# Windows' calls (advapi32: the owner of the temporaries beside the file).
target_sources(advent_stored_file PRIVATE stored_file_windows.cpp)
target_link_libraries(advent_stored_file PRIVATE advapi32)

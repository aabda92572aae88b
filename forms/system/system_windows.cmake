# Windows: the settings change that Windows reports, nothing to withdraw for a maximise, secondary
# windows owned by a hidden window, links opened by the shell, every page counted as in memory.
target_sources(advent_forms_system PRIVATE settings_change_watch_windows.cpp maximise_withdrawal_none.cpp
    secondary_window_windows.cpp desktop_services_opener_windows.cpp memory_residency_none.cpp)
target_link_libraries(advent_forms_system PRIVATE shell32)

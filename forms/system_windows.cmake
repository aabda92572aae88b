# The class library's files for Windows: the settings change that Windows reports, nothing to
# withdraw for a maximise, secondary windows owned by a hidden window, links opened by the shell,
# every page counted as in memory. The static Qt for Windows carries its own libjpeg (for its JPEG
# plugin): the same decoder, built once, its headers installed beside Qt's.
target_sources(advent_forms PRIVATE settings_change_watch_windows.cpp maximise_withdrawal_none.cpp
    secondary_window_windows.cpp desktop_services_opener_windows.cpp memory_residency_none.cpp)
target_link_libraries(advent_forms PRIVATE shell32)
find_package(Qt6 REQUIRED COMPONENTS BundledLibjpeg JpegPrivate)
target_link_libraries(advent_forms PRIVATE Qt6::JpegPrivate Qt6::BundledLibjpeg)
